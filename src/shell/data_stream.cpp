#include "shell/data_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "sys/fd_io.h"

namespace shell {

namespace {

std::unique_ptr<DataStream> Fail(std::string& error, int fd) {
  error = std::strerror(errno);
  if (fd >= 0) ::close(fd);
  return nullptr;
}

bool IsRegular(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::unique_ptr<DataStream> DataStream::Open(const std::string& name, std::string& error) {
  const int fd = ::open(name.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return Fail(error, fd);
  if (!IsRegular(fd)) {
    errno = EINVAL;
    error = "not a regular file";
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<DataStream>(new DataStream(fd, name));
}

std::unique_ptr<DataStream> DataStream::Create(const std::string& name, std::string& error) {
  const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return Fail(error, fd);
  if (!IsRegular(fd)) {
    error = "not a regular file";
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<DataStream>(new DataStream(fd, name));
}

DataStream::~DataStream() { ::close(fd_); }

std::int64_t DataStream::size() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

std::int32_t DataStream::pair_count() const {
  const std::int64_t bytes = size();
  if (bytes <= 0) return 0;
  const std::int64_t pairs = bytes / static_cast<std::int64_t>(qx::kPairBytes);
  return pairs > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(pairs);
}

bool DataStream::read_pair(std::int64_t index, qx::DataPair& out) {
  if (index < 0) return false;
  unsigned char record[qx::kPairBytes];
  const off_t offset = static_cast<off_t>(index * static_cast<std::int64_t>(qx::kPairBytes));
  const std::optional<std::size_t> got = sys::PreadFull(fd_, record, sizeof record, offset);
  if (!got) {
    failed_ = true;
    error_ = std::strerror(errno);
  }
  if (!got || *got != sizeof record) return false;
  out = qx::DecodePair(record);
  return true;
}

bool DataStream::write_pair(std::int64_t index, const qx::DataPair& pair) {
  if (index < 0) return false;
  unsigned char record[qx::kPairBytes];
  qx::EncodePair(pair, record);
  const off_t offset = static_cast<off_t>(index * static_cast<std::int64_t>(qx::kPairBytes));
  if (!sys::PwriteAll(fd_, record, sizeof record, offset)) {
    failed_ = true;
    error_ = std::strerror(errno);
    return false;
  }
  return true;
}

bool DataStream::append(const qx::DataPair& pair) { return write_pair(pair_count(), pair); }

bool DataStream::flush() { return !failed_; }

}  // namespace shell
