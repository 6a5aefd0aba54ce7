/*
 * Answers the running executable's directory, ending in '/'. A test override wins when set;
 * otherwise the directory part of /proc/self/exe is read on the first call and kept for the rest
 * of the process.
 */
#include "sys/program_dir.h"

#include <unistd.h>

#include <climits>
#include <optional>

namespace sys {

namespace {

std::optional<std::string>& Override() {
  static std::optional<std::string> dir;
  return dir;
}

std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

std::string FromProc() {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "./";
  // readlink writes no terminator, so exactly n bytes form the path; for /usr/bin/tool the answer
  // is /usr/bin/.
  std::string path(buf, static_cast<std::size_t>(n));
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

}  // namespace

const std::string& ProgramDir() {
  if (Override()) return *Override();
  static const std::string dir = FromProc();
  return dir;
}

void SetProgramDirForTesting(const std::string& dir) { Override() = WithSlash(dir); }

}  // namespace sys
