/*
 * Builds a new copy of the data in a private, uniquely named work file and puts it in the data
 * file's place. A WorkFile is created first, WriteWorkFileWithout fills and closes it, and
 * CommitWorkFile closes state.stream, replaces the data file while fatal signals are held, and
 * reopens the stream. Until Release clears its path, a WorkFile unlinks its file when destroyed,
 * and its registered slot covers a signal that ends the program first.
 */
#include "shell/work_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "data/data_pair.h"
#include "sys/fatal_signals.h"
#include "sys/fd_io.h"
#include "sys/safe_files.h"
#include "tui/message_box.h"

namespace shell {

WorkFile::WorkFile() {
  // The full name: a signal handler may have to remove it.
  std::error_code ec;
  // When the current directory cannot be found, the file is made under "." instead.
  const std::string dir = std::filesystem::current_path(ec).string();
  base::Result<sys::UniqueFile> created = sys::CreateUniqueFile(ec ? "." : dir, "qx5$$-", ".qxd");
  if (!created) {
    error_ = created.error();
    return;
  }
  fd_ = std::move(created->fd);
  path_ = std::move(created->path);
  signal_slot_ = sys::RegisterFileToRemove(path_);
}

WorkFile::~WorkFile() {
  fd_.Reset();
  // An empty path means Release handed the file over, so nothing is unlinked here.
  if (!path_.empty()) ::unlink(path_.c_str());
  sys::UnregisterFileToRemove(signal_slot_);
}

void WorkFile::Release() {
  sys::UnregisterFileToRemove(signal_slot_);
  signal_slot_ = -1;
  path_.clear();
}

bool WorkFile::Close() { return fd_.Close(); }

std::string WriteWorkFileWithout(const std::string& data_file, std::int64_t index, WorkFile& work) {
  if (work.fd() < 0) return "cannot create the work file " + work.error();
  const base::Result<base::UniqueFd> opened = sys::OpenRegularFile(data_file, O_RDONLY);
  if (!opened) return "cannot read " + opened.error();
  const int in = opened->get();
  std::string error;
  const off_t record = static_cast<off_t>(qx::kPairBytes);
  const off_t skip_from = static_cast<off_t>(index) * record;
  std::vector<char> buffer(65536);
  off_t at = 0;
  for (;;) {
    // Pair `index` starts at byte index*record and is skipped by jumping past it; reads before it
    // are cut to end exactly at skip_from so that this test meets it. With record R and index 3,
    // reads stop at 3R, then go on from 4R.
    if (at == skip_from) at += record;
    std::size_t want = buffer.size();
    if (at < skip_from) want = static_cast<std::size_t>(std::min<off_t>(skip_from - at, static_cast<off_t>(want)));
    const std::optional<std::size_t> got = sys::PreadFull(in, buffer.data(), want, at);
    if (!got) {
      error = "cannot read " + data_file + ": " + std::strerror(errno);
      break;
    }
    if (*got == 0) break;
    if (!sys::WriteAll(work.fd(), buffer.data(), *got)) {
      error = "cannot write the work file " + work.path() + ": " + std::strerror(errno);
      break;
    }
    at += static_cast<off_t>(*got);
    // A short read can only mean the end of the file, since PreadFull keeps reading otherwise.
    if (*got < want) break;
  }
  if (!work.Close() && error.empty()) error = "cannot write the work file " + work.path() + ": " + std::strerror(errno);
  return error;
}

bool CommitWorkFile(ShellState& state, WorkFile& work) {
  const std::string name = state.stream ? state.stream->name() : state.DataFileName;
  // The stream on the old file is closed before the replacement and reopened below, even when
  // replacing fails.
  state.stream.reset();
  work.Close();
  base::Result<> replaced = base::Ok();
  {
    // The data file is replaced whole before a signal may end the program.
    const sys::HoldFatalSignals hold;
    replaced = state.services.replace_file(work.path(), name);
  }
  const std::string& failure = replaced.error();
  // Whatever happened, the file has been taken over: renamed, removed, or
  // kept because it holds the only whole copy of the new pairs.
  if (!replaced && failure.find(work.path()) != std::string::npos) work.Release();
  base::Result<std::unique_ptr<DataStream>> reopened = DataStream::Open(name);
  const std::string error = reopened.error();
  if (reopened) state.stream = std::move(reopened).value();
  if (!replaced) {
    const bool kept = work.path().empty();
    tui::MessageBox("Could not replace the data file: " + failure +
                        (kept ? "." : ". The data file was not changed."),
                    tui::mb::kError | tui::mb::kOk);
    return false;
  }
  work.Release();
  if (!state.stream) {
    tui::MessageBox("Unable to open file " + name + ": " + error, tui::mb::kError | tui::mb::kOk);
    return false;
  }
  return true;
}

}  // namespace shell
