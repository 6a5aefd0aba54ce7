/*
 * Opens and creates files without following an entry that someone else placed under the name.
 * Opens add O_NONBLOCK and O_NOCTTY, so a FIFO or terminal cannot stall or capture the program,
 * and the opened descriptor is then checked with fstat. Creation uses O_EXCL with O_NOFOLLOW, so
 * an existing entry is never written through. Failures come back as one-line errors carrying
 * errno. WriteWholeFile combines both approaches: it creates the file new, or else reopens and
 * checks an existing regular file before writing.
 */
#include "sys/safe_files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "sys/fd_io.h"

namespace sys {

namespace {

// The errno value is kept as the error's code so that callers can branch on it.
base::Error Describe(const std::string& path, int err) { return base::Error(path + ": " + std::strerror(err), err); }

// Why an existing entry found in the place of a file we create is left alone.
std::string TakenReason(const struct stat& st) {
  if (S_ISLNK(st.st_mode)) return "is a symbolic link; it is not followed";
  if (!S_ISREG(st.st_mode)) return NotRegularReason(st.st_mode);
  // Reached only for a regular file, which CreateNewFile refuses when it is not this user's.
  return "belongs to another user; it is not replaced";
}

}  // namespace

std::string NotRegularReason(mode_t mode) {
  if (S_ISREG(mode)) return "";
  if (S_ISDIR(mode)) return "is a directory, not a regular file";
  if (S_ISLNK(mode)) return "is a symbolic link, not a regular file";
  if (S_ISFIFO(mode)) return "is a FIFO, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
  if (S_ISSOCK(mode)) return "is a socket, not a regular file";
  return "is not a regular file";
}

base::Result<base::UniqueFd> OpenRegularFile(const std::string& path, int flags, struct stat* st) {
  int raw;
  do {
    raw = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (raw < 0 && errno == EINTR);
  if (raw < 0) return Describe(path, errno);
  base::UniqueFd fd(raw);
  struct stat own {};
  struct stat& s = st != nullptr ? *st : own;
  // The check uses the opened descriptor, not the name, so the entry cannot change between the
  // check and its use.
  if (::fstat(fd.get(), &s) != 0) return Describe(path, errno);
  if (!S_ISREG(s.st_mode)) return base::Error(path + ": " + NotRegularReason(s.st_mode), EINVAL);
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  return fd;
}

base::Result<base::UniqueFd> CreateNewFile(const std::string& path, mode_t mode, bool replace_own) {
  for (int attempt = 0;; ++attempt) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode);
    if (fd >= 0) return base::UniqueFd(fd);
    if (errno != EEXIST) return Describe(path, errno);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
      // The entry vanished between the open and lstat, so the exclusive create is tried again, up
      // to three more times.
      if (errno == ENOENT && attempt < 3) continue;  // gone meanwhile
      return Describe(path, errno);
    }
    const bool own_regular = S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
    // After three attempts, a file that keeps reappearing is refused as existing.
    if (!replace_own || !own_regular || attempt >= 3)
      return base::Error(path + ": " + (own_regular ? "exists" : TakenReason(st)), EEXIST);
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Describe(path, errno);
  }
}

base::Result<UniqueFile> CreateUniqueFile(const std::string& dir, const std::string& prefix,
                                          const std::string& suffix) {
  std::string pattern = (dir.empty() ? std::string(".") : dir);
  if (pattern.back() != '/') pattern += '/';
  pattern += prefix + "XXXXXX" + suffix;
  // mkostemps replaces the six X before the suffix, whose length it is given, and creates the file
  // exclusively; pattern then holds the real name.
  const int fd = ::mkostemps(pattern.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
  if (fd < 0) return Describe(pattern, errno);
  return UniqueFile{base::UniqueFd(fd), pattern};
}

bool RemoveOwnRegularFile(const std::string& path) {
  struct stat st {};
  // A missing entry counts as removed. lstat examines a link itself, and a link is refused.
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return false;
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

base::Result<> WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes, bool cut) {
  base::Result<base::UniqueFd> created = CreateNewFile(path, 0666, false);
  base::UniqueFd fd;
  if (created) {
    fd = std::move(*created);
  } else {
    struct stat st {};
    // The entry exists but cannot be examined, so the create failure is returned.
    if (::lstat(path.c_str(), &st) != 0) return created.failure();
    if (!S_ISREG(st.st_mode)) return base::Error(path + ": " + TakenReason(st), EINVAL);
    // O_NOFOLLOW makes this open fail with ELOOP if a link took the name after lstat.
    fd.Reset(::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid())
      return errno == ELOOP ? base::Error(path + ": is a symbolic link; it is not followed", ELOOP)
                            : Describe(path, errno);
    // Checked again on the descriptor, in case the entry changed after lstat.
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
      return base::Error(path + ": " + NotRegularReason(st.st_mode), EINVAL);
  }
  std::optional<base::Error> error;
  // Without cut, any bytes beyond the new data stay in the file.
  if (!PwriteAll(fd.get(), bytes.data(), bytes.size(), 0) ||
      (cut && ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0))
    error = Describe(path, errno);
  if (!fd.Close() && !error) error = Describe(path, errno);
  if (error) return *error;
  return base::Ok();
}

}  // namespace sys
