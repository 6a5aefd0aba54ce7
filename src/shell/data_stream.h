#pragma once
// DataStream: the shell's one read/write stream on the loaded data file.
//
// Every write goes to the file at once (there is no buffer to lose), so any
// reader that opens the file by name sees the current pairs. Reads fetch
// exactly the record asked for: the data window reads only the rows it shows.
// A failed read or write is remembered (failed()); later calls still try.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>

#include "base/result.h"
#include "base/unique_fd.h"
#include "data/data_pair.h"

namespace shell {

class DataStream {
 public:
  // Opens an existing regular file for reading and writing, or for reading
  // only when it may not be written (read_only()). A file that cannot be
  // opened or is no regular file gives the reason (without the name).
  static base::Result<std::unique_ptr<DataStream>> Open(const std::string& name);
  // Creates the file empty, emptying a regular file of that name (anything
  // else there is refused).
  static base::Result<std::unique_ptr<DataStream>> Create(const std::string& name);
  ~DataStream();
  DataStream(const DataStream&) = delete;
  DataStream& operator=(const DataStream&) = delete;

  const std::string& name() const { return name_; }
  // Size in bytes now; -1 when it cannot be taken.
  std::int64_t size() const;
  // Whole records in the file (size div 20), at most the 32-bit maximum.
  std::int32_t pair_count() const;

  // Record `index` (0-based); false when the file does not hold it whole or
  // the read fails.
  bool read_pair(std::int64_t index, qx::DataPair& out);
  // Writes record `index` in place (index = pair_count() appends); a
  // failure gives the system's reason.
  base::Result<> write_pair(std::int64_t index, const qx::DataPair& pair);
  base::Result<> append(const qx::DataPair& pair);
  // Hands the written data to the system; true when nothing has failed.
  bool flush();
  bool failed() const { return failed_; }
  // The file could only be opened for reading: every write fails.
  bool read_only() const { return read_only_; }

  // What another program did to the file since it was opened or last
  // written through this stream: "" when nothing, else what ("was removed",
  // "was replaced by another file", "changed its size", "was changed").
  // Checked by name, so a file renamed over this one is seen.
  std::string changed_by_others() const;
  // The system's reason for the last failed read or write ("" before any).
  const std::string& error() const { return error_; }

 private:
  DataStream(base::UniqueFd fd, std::string name) : fd_(std::move(fd)), name_(std::move(name)) {}
  void remember_state();

  base::UniqueFd fd_;
  std::string name_;
  bool failed_ = false;
  bool read_only_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  off_t known_size_ = 0;
  timespec known_mtime_{};
  std::string error_;
};

}  // namespace shell
