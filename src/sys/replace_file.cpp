/*
 * Replaces a file's content with a finished copy so that a crash leaves either the old or the new
 * content whole. ReplaceFile fsyncs the copy, resolves a symbolic link to the file it reaches, and
 * prefers renaming the copy onto that file after giving it the old mode and owner. Across file
 * systems, CopyBeside makes a temporary beside the target and renames that instead. When no rename
 * can be used, RewriteInPlace copies the bytes into the existing file. Failures go through
 * Dropping, which removes the source, except where the message names the source as kept.
 */
#include "sys/replace_file.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "sys/fd_io.h"
#include "sys/safe_files.h"

namespace sys {

namespace {

std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  // Gives the directory to fsync: "a/b" gives "a", "/b" gives "/", and a bare name gives ".".
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

base::Result<> SyncFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return base::Error(Errno(path));
  const int rc = ::fsync(fd);
  // The message is built before close, because close could otherwise overwrite errno.
  const std::string err = rc != 0 ? Errno(path) : "";
  ::close(fd);
  if (!err.empty()) return base::Error(err);
  return base::Ok();
}

// Fails with `err` once `source`, the new copy nobody will use, is gone.
base::Error Dropping(const std::string& source, const std::string& err) {
  ::unlink(source.c_str());
  return base::Error(err);
}

// The directory entry of a renamed file is durable only once its directory is.
void SyncDirectoryOf(const std::string& path) {
  const int fd = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Gives the new copy the old file's mode and owner; false when the owner
// cannot be kept (the file belongs to someone else).
bool Adopt(int fd, const struct stat& old) {
  struct stat now {};
  if (::fstat(fd, &now) != 0) return false;
  // fchown runs only when owner or group differ, so a file the user already owns needs no
  // privilege here.
  if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0)
    return false;
  // The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
  // bits of st_mode.
  return ::fchmod(fd, old.st_mode & 07777) == 0;
}

bool AdoptPath(const std::string& path, const struct stat& old) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = Adopt(fd, old);
  ::close(fd);
  return ok;
}

// Copies all of `in` into `out` from offset 0 and cuts `out` there.
bool CopyAll(int in, int out, std::string& err, const std::string& in_name, const std::string& out_name) {
  char buf[65536];
  off_t at = 0;
  for (;;) {
    const ssize_t n = ::pread(in, buf, sizeof buf, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      err = Errno(in_name);
      return false;
    }
    if (n == 0) break;
    if (!PwriteAll(out, buf, static_cast<std::size_t>(n), at)) {
      err = Errno(out_name);
      return false;
    }
    at += n;
  }
  // Truncating at the copied length drops any longer tail of the old content. fsync makes the
  // bytes durable before a rename relies on them.
  if (::ftruncate(out, at) != 0 || ::fsync(out) != 0) {
    err = Errno(out_name);
    return false;
  }
  return true;
}

enum class Step { kDone, kFailed, kInPlace };

// Renames through a private copy beside `real` (the rename itself crossed
// file systems).
Step CopyBeside(const std::string& source, const std::string& real, const struct stat& old, std::string& err) {
  const std::string leaf = real.substr(real.find_last_of('/') + 1);
  base::Result<UniqueFile> created = CreateUniqueFile(DirectoryOf(real), "." + leaf + "-", ".new");
  if (!created) {
    err = created.error();
    // A directory the user may not create in sends the caller to the in-place rewrite; any other
    // failure ends the attempt.
    return created.error_code() == EACCES || created.error_code() == EPERM ? Step::kInPlace : Step::kFailed;
  }
  base::UniqueFd& out = created->fd;
  const std::string& temp = created->path;
  const base::UniqueFd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  // Short-circuit: Adopt runs only after a complete copy. A failed open leaves err to be set on
  // the next line.
  bool ok = in.valid() && CopyAll(in.get(), out.get(), err, source, temp) && Adopt(out.get(), old);
  if (!in.valid()) err = Errno(source);
  // A close error is reported only when nothing failed before it.
  if (!out.Close() && ok) {
    ok = false;
    err = Errno(temp);
  }
  if (ok && ::rename(temp.c_str(), real.c_str()) != 0) {
    ok = false;
    err = Errno(real);
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return Step::kFailed;
  }
  // The source is removed only after the rename and the directory sync, so one whole copy exists
  // at every point.
  SyncDirectoryOf(real);
  ::unlink(source.c_str());
  return Step::kDone;
}

// Rewrites `real` itself from the durable copy `source`.
base::Result<> RewriteInPlace(const std::string& source, const std::string& real, const struct stat& old) {
  const int out = ::open(real.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (out < 0) return Dropping(source, Errno(real));
  struct stat now {};
  // Matching device and inode prove the name still reaches the file that ReplaceFile checked;
  // otherwise nothing is written.
  if (::fstat(out, &now) != 0 || now.st_dev != old.st_dev || now.st_ino != old.st_ino) {
    ::close(out);
    return Dropping(source, real + ": was replaced by another file meanwhile");
  }
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    const std::string err = Errno(source);
    ::close(out);
    return base::Error(err);
  }
  std::string err;
  const bool ok = CopyAll(in, out, err, source, real);
  ::close(in);
  if (::close(out) != 0 && ok) err = Errno(real);
  // From here on the target may hold part of the new bytes, so the source is kept as the one whole
  // copy.
  if (!ok || !err.empty())
    return base::Error(err + "; " + real + " may be incomplete, its new content is kept whole in " + source);
  ::unlink(source.c_str());
  return base::Ok();
}

// No old file: the new one simply takes the name.
base::Result<> RenameNew(const std::string& source, const std::string& target) {
  if (::rename(source.c_str(), target.c_str()) == 0) {
    SyncDirectoryOf(target);
    return base::Ok();
  }
  // Only a cross-device rename is retried by copying, with the source's own status as the mode to
  // adopt.
  if (errno != EXDEV) return Dropping(source, Errno(target));
  struct stat mine {};
  ::stat(source.c_str(), &mine);
  std::string err;
  if (CopyBeside(source, target, mine, err) != Step::kDone)
    return Dropping(source, err.empty() ? target + ": cannot be created" : err);
  return base::Ok();
}

}  // namespace

base::Result<> ReplaceFile(const std::string& source, const std::string& target) {
  // The source must be durable before it replaces anything; a failure here leaves the target
  // untouched.
  if (base::Result<> synced = SyncFile(source); !synced) return Dropping(source, synced.error());
  struct stat link {};
  if (::lstat(target.c_str(), &link) != 0) {
    if (errno != ENOENT) return Dropping(source, Errno(target));
    return RenameNew(source, target);
  }
  // The name may be a link: the file it reaches is the one replaced.
  std::string real = target;
  if (S_ISLNK(link.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(target.c_str(), resolved) == nullptr) return Dropping(source, Errno(target));
    real = resolved;
  }
  struct stat old {};
  if (::stat(real.c_str(), &old) != 0 || !S_ISREG(old.st_mode))
    return Dropping(source, old.st_mode == 0 ? Errno(real) : real + ": " + NotRegularReason(old.st_mode));
  // A rename is tried only for a file with a single link whose mode and owner the source could
  // take. Otherwise the rewrite in place keeps the other links and the owner.
  if (old.st_nlink == 1 && AdoptPath(source, old)) {
    if (::rename(source.c_str(), real.c_str()) == 0) {
      SyncDirectoryOf(real);
      return base::Ok();
    }
    if (errno == EXDEV) {
      std::string err;
      const Step step = CopyBeside(source, real, old, err);
      if (step == Step::kDone) return base::Ok();
      if (step == Step::kFailed) return Dropping(source, err);
    } else if (errno != EACCES && errno != EPERM) {
      return Dropping(source, Errno(real));
    }
  }
  return RewriteInPlace(source, real, old);
}

}  // namespace sys
