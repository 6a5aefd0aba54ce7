#pragma once
// The work file: a complete new copy of the data, written in the current
// directory and then put in the data file's place.
//
// Each work file gets a name of its own ("qx5$$-XXXXXX.qxd"), created new
// and private, so a link or FIFO planted under a fixed name in a shared
// directory can never receive the data. The data file is replaced only once
// its new copy is complete and on disk; when that cannot be done the old
// data file stays as it was, the user is told why, and the data stream is
// reopened on it.

#include <cstdint>
#include <string>

#include "base/unique_fd.h"
#include "shell/shell_state.h"

namespace shell {

class WorkFile {
 public:
  // Creates the file; on failure fd() < 0 and error() names the file and why.
  WorkFile();
  // Removes the file unless it was handed over or must be kept.
  ~WorkFile();
  WorkFile(const WorkFile&) = delete;
  WorkFile& operator=(const WorkFile&) = delete;

  int fd() const { return fd_.get(); }
  const std::string& path() const { return path_; }
  const std::string& error() const { return error_; }
  // Closes the descriptor; false with errno set when the data did not fit.
  bool Close();
  // The file is no longer ours to remove (renamed, or kept for the user).
  void Release();

 private:
  base::UniqueFd fd_;
  int signal_slot_ = -1;  // removed should a signal end the program
  std::string path_;
  std::string error_;
};

// Writes the data file without pair `index` (0-based) to `work`.
// "" on success, else what failed.
std::string WriteWorkFileWithout(const std::string& data_file, std::int64_t index, WorkFile& work);

// Replaces the data file by the work file and reopens state.stream on it.
// True when the data file now holds the work file's pairs; false after an
// error box that says what failed.
bool CommitWorkFile(ShellState& state, WorkFile& work);

}  // namespace shell
