/*
 * Wraps read and write calls in loops that retry on EINTR and go on after short transfers, so that
 * callers see one whole result.
 */
#include "sys/fd_io.h"

#include <unistd.h>

#include <cerrno>

namespace sys {

bool WriteAll(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so ENOSPC is set for callers that report
      // strerror(errno).
      if (n == 0) errno = ENOSPC;
      return false;
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool PwriteAll(int fd, const void* data, std::size_t size, off_t offset) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::pwrite(fd, p, size, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    p += n;
    // The offset advances with p, since pwrite leaves the file position as it was.
    offset += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::optional<std::size_t> PreadFull(int fd, void* data, std::size_t size, off_t offset) {
  char* p = static_cast<char*>(data);
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::pread(fd, p + got, size - got, offset + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    // End of file: got may be less than size, and is 0 at or past the end.
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

}  // namespace sys
