// Running part of a test where file permissions apply. Root passes every
// permission check, so a test of "permission denied" would prove nothing
// when run as root (as CI does); the part runs in a child process that, as
// root, first becomes the user nobody.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace qx::testing {

// Runs `body` in a child process without root's privileges and returns its
// result (0..255; the child's own way of saying what went wrong), or -1 when
// the child could not be started, could not drop its privileges or ended by a
// signal. The files the child must reach have to be open to others.
inline int RunUnprivileged(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (::geteuid() == 0) {
      const struct passwd* nobody = ::getpwnam("nobody");
      const uid_t uid = nobody ? nobody->pw_uid : 65534;
      const gid_t gid = nobody ? nobody->pw_gid : 65534;
      if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0)
        ::_exit(255);
    }
    ::_exit(body() & 0xFF);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  const int code = WEXITSTATUS(status);
  return code == 255 ? -1 : code;
}

}  // namespace qx::testing
