/*
 * Gives indexed access to a regular data file made of fixed-size pair records, through one open
 * descriptor. Open and Create record the file's device, inode, size and modification time.
 * changed_by_others compares those with what the name refers to now, and write_pair records them
 * again after each of its own writes, so only changes from outside are reported. A failed read or
 * write sets failed_ and error_, which stay set and are what flush reports.
 */
#include "shell/data_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <algorithm>
#include <utility>

#include "data/data_file.h"
#include "sys/fd_io.h"
#include "sys/safe_files.h"

namespace shell {

namespace {

base::Error Fail() {
  // errno is saved before strerror runs.
  const int err = errno;
  return base::Error(std::strerror(err), err);
}

}  // namespace

base::Result<std::unique_ptr<DataStream>> DataStream::Open(const std::string& name) {
  // Opened without blocking, then checked: a FIFO or device is refused.
  base::Result<base::UniqueFd> fd = sys::OpenRegularFile(name, O_RDWR);
  bool read_only = false;
  // Only permission and read-only-filesystem errors retry for reading; any other error, such as a
  // missing file, fails here.
  if (!fd && (fd.error_code() == EACCES || fd.error_code() == EROFS || fd.error_code() == EPERM)) {
    // A file we may not change can still be viewed and fitted.
    fd = sys::OpenRegularFile(name, O_RDONLY);
    read_only = true;
  }
  if (!fd) {
    // The caller names the file: only the reason, without the name.
    const std::string& why = fd.error();
    // For EINVAL, the non-regular-file case, name.size() + 2 characters are skipped from the
    // message, dropping the name and separator it starts with; std::min keeps substr in range.
    return base::Error(fd.error_code() == EINVAL ? why.substr(std::min(why.size(), name.size() + 2))
                                                 : std::strerror(fd.error_code()),
                       fd.error_code());
  }
  std::unique_ptr<DataStream> stream(new DataStream(std::move(*fd), name));
  stream->read_only_ = read_only;
  stream->remember_state();
  return stream;
}

base::Result<std::unique_ptr<DataStream>> DataStream::Create(const std::string& name) {
  // O_NONBLOCK keeps a FIFO from waiting for a writer; O_NOCTTY keeps a terminal from becoming the
  // controlling one.
  base::UniqueFd fd(::open(name.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
  if (!fd.valid()) return Fail();
  // Emptied only once it is known to be a regular file.
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
    return base::Error(sys::NotRegularReason(st.st_mode), EINVAL);
  if (::ftruncate(fd.get(), 0) != 0) return Fail();
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  std::unique_ptr<DataStream> stream(new DataStream(std::move(fd), name));
  stream->remember_state();
  return stream;
}

void DataStream::remember_state() {
  struct stat st {};
  // If fstat fails, the earlier recorded state stays in place.
  if (::fstat(fd_.get(), &st) != 0) return;
  device_ = st.st_dev;
  inode_ = st.st_ino;
  known_size_ = st.st_size;
  known_mtime_ = st.st_mtim;
}

std::string DataStream::changed_by_others() const {
  struct stat by_name {};
  // Any stat failure other than ENOENT gives its errno text as the phrase.
  if (::stat(name_.c_str(), &by_name) != 0) return errno == ENOENT ? "was removed" : std::strerror(errno);
  if (by_name.st_dev != device_ || by_name.st_ino != inode_) return "was replaced by another file";
  if (by_name.st_size != known_size_) return "changed its size";
  if (by_name.st_mtim.tv_sec != known_mtime_.tv_sec || by_name.st_mtim.tv_nsec != known_mtime_.tv_nsec)
    return "was changed";
  return "";
}

DataStream::~DataStream() = default;

std::int64_t DataStream::size() const {
  struct stat st {};
  if (::fstat(fd_.get(), &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

std::int32_t DataStream::pair_count() const {
  const std::int64_t bytes = size();
  // A failed fstat (-1) and an empty file both count as no pairs.
  if (bytes <= 0) return 0;
  // Integer division leaves a trailing partial record uncounted, and the count is clamped to
  // INT32_MAX.
  const std::int64_t pairs = bytes / static_cast<std::int64_t>(qx::kPairBytes);
  return pairs > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(pairs);
}

bool DataStream::read_pair(std::int64_t index, qx::DataPair& out) {
  if (index < 0) return false;
  const qx::RecordRead read = qx::ReadRecordAt(fd_.get(), index, out);
  // Only Failed marks the stream; any other result that is not Read just returns false.
  if (read == qx::RecordRead::Failed) {
    failed_ = true;
    error_ = std::strerror(errno);
  }
  return read == qx::RecordRead::Read;
}

base::Result<> DataStream::write_pair(std::int64_t index, const qx::DataPair& pair) {
  if (index < 0) return base::Error(std::strerror(EINVAL), EINVAL);
  unsigned char record[qx::kPairBytes];
  qx::EncodePair(pair, record);
  const off_t offset = static_cast<off_t>(index * static_cast<std::int64_t>(qx::kPairBytes));
  // A read-only stream never writes and reports EBADF.
  const bool ok = !read_only_ && sys::PwriteAll(fd_.get(), record, sizeof record, offset);
  // errno is taken here, before remember_state's fstat can overwrite it.
  const int err = read_only_ ? EBADF : errno;
  // Our own change is the state later checks compare with.
  if (!read_only_) remember_state();
  if (ok) return base::Ok();
  failed_ = true;
  error_ = std::strerror(err);
  return base::Error(error_, err);
}

// The index pair_count() lies at the end of the last whole record, so any partial tail is
// overwritten.
base::Result<> DataStream::append(const qx::DataPair& pair) { return write_pair(pair_count(), pair); }

// Nothing is written here; the result only says whether any read or write has failed since the
// stream was opened.
bool DataStream::flush() { return !failed_; }

}  // namespace shell
