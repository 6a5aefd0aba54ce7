#include "sys/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "sys/fd_io.h"

namespace sys {

namespace {

std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

std::string SyncFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Errno(path);
  const int rc = ::fsync(fd);
  const std::string err = rc != 0 ? Errno(path) : "";
  ::close(fd);
  return err;
}

// The directory entry of a renamed file is durable only once its directory is.
void SyncDirectoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

std::string CopyInto(const std::string& source, const std::string& dest) {
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return Errno(source);
  const int out = ::open(dest.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (out < 0) {
    const std::string err = Errno(dest);
    ::close(in);
    return err;
  }
  std::string err;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      err = Errno(source);
      break;
    }
    if (n == 0) break;
    if (!WriteAll(out, buf, static_cast<std::size_t>(n))) {
      err = Errno(dest);
      break;
    }
  }
  if (err.empty() && ::fsync(out) != 0) err = Errno(dest);
  if (::close(out) != 0 && err.empty()) err = Errno(dest);
  ::close(in);
  return err;
}

}  // namespace

std::string ReplaceFile(const std::string& source, const std::string& target) {
  if (std::string err = SyncFile(source); !err.empty()) return err;
  if (::rename(source.c_str(), target.c_str()) == 0) {
    SyncDirectoryOf(target);
    return "";
  }
  if (errno != EXDEV) return std::strerror(errno);

  const std::string temp = target + ".qx515-new";
  ::unlink(temp.c_str());
  if (std::string err = CopyInto(source, temp); !err.empty()) {
    ::unlink(temp.c_str());
    return err;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const std::string err = std::strerror(errno);
    ::unlink(temp.c_str());
    return err;
  }
  SyncDirectoryOf(target);
  ::unlink(source.c_str());
  return "";
}

}  // namespace sys
