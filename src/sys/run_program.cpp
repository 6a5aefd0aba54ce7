/*
 * Starts an outside program with fork and execv and waits for it. Everything the child touches
 * (argv, working directory, error-file descriptor) is prepared before fork. The child resets
 * signals, redirects standard error, changes directory and execs; if it fails before exec, it
 * writes a ChildFailure into a close-on-exec pipe. The parent reads that pipe until end of file,
 * which a successful exec gives, then reaps the child. A full report becomes an error text;
 * otherwise the exit code is returned.
 */
#include "sys/run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/unique_fd.h"

namespace sys {

namespace {

// A failed waitpid and any end other than a normal exit are both reported as this code.
constexpr int kSignalledExitCode = 255;

std::string Describe(const std::string& what, int err) { return what + ": " + std::strerror(err); }

// What the child reports through the close-on-exec pipe when it fails
// before exec: which step failed and errno.
struct ChildFailure {
  int step;
  int err;
};
// Steps start at 1, so a zeroed report never reads as a failure.
enum ChildStep { kChdir = 1, kExec = 2 };

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void RunChild(const char* program, char* const* argv, const char* dir, int stderr_fd,
                           int report_fd, bool interactive) {
  // The parent ignores both signals while it waits, and ignored dispositions survive exec. An
  // interactive child therefore sets them back to default so that Ctrl-C reaches it.
  if (interactive) {
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGQUIT, SIG_DFL);
  }
  // The signal mask also survives exec, so it is cleared for the new program.
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ChildFailure failure{0, 0};
  // dup2 onto the same number changes nothing, and the file was opened close-on-exec, so that flag
  // is cleared directly instead.
  if (stderr_fd == STDERR_FILENO) ::fcntl(stderr_fd, F_SETFD, 0);
  else if (stderr_fd >= 0) ::dup2(stderr_fd, STDERR_FILENO);
  if (dir != nullptr && ::chdir(dir) != 0) {
    failure = {kChdir, errno};
  } else {
    ::execv(program, argv);
    failure = {kExec, errno};
  }
  (void)!::write(report_fd, &failure, sizeof failure);
  ::_exit(127);
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return kSignalledExitCode;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status) & 0xFF;
  return kSignalledExitCode;
}

// Ignores SIGINT and SIGQUIT for the lifetime of the object, as system() does
// while its child runs.
class IgnoreInterrupts {
 public:
  explicit IgnoreInterrupts(bool active) : active_(active) {
    if (!active_) return;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &old_int_);
    ::sigaction(SIGQUIT, &ignore, &old_quit_);
  }
  ~IgnoreInterrupts() {
    if (!active_) return;
    ::sigaction(SIGINT, &old_int_, nullptr);
    ::sigaction(SIGQUIT, &old_quit_, nullptr);
  }
  IgnoreInterrupts(const IgnoreInterrupts&) = delete;
  IgnoreInterrupts& operator=(const IgnoreInterrupts&) = delete;

 private:
  bool active_;
  struct sigaction old_int_ {}, old_quit_ {};
};

std::string FindInPath(const std::string& name, const std::string& search_path) {
  const std::string dirs = search_path.empty() ? "/usr/bin:/bin" : search_path;
  std::size_t start = 0;
  // Using <= lets a trailing ':' yield a last, empty entry: "/bin:" tries /bin, then the current
  // directory.
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    // An empty entry means the current directory.
    const std::string dir = end > start ? dirs.substr(start, end - start) : std::string(".");
    const std::string candidate = dir + "/" + name;
    struct stat st {};
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
    start = end + 1;
  }
  // With no match the bare name is kept, and execv then fails with its own error.
  return name;
}

}  // namespace

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args, const RunOptions& options) {
  if (program.empty()) return {0, "no program to run"};
  // Everything the child needs is prepared before fork: it may only make
  // async-signal-safe calls.
  std::vector<std::string> storage;
  storage.reserve(args.size() + 1);
  storage.push_back(program);
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : storage) argv.push_back(s.data());
  argv.push_back(nullptr);

  base::UniqueFd stderr_fd(
      options.stderr_file.empty()
          ? -1
          : ::open(options.stderr_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!options.stderr_file.empty() && stderr_fd.get() < 0) return {0, Describe(options.stderr_file, errno)};
  int report[2];
  // Close-on-exec means a successful execv closes the child's copy of the write end, so the
  // parent's read sees end of file with no bytes.
  if (::pipe2(report, O_CLOEXEC) != 0) return {0, Describe("cannot start " + program, errno)};
  base::UniqueFd report_read(report[0]), report_write(report[1]);

  // Set before fork and restored when RunProgram returns, so the parent ignores interrupts for the
  // child's whole run.
  IgnoreInterrupts guard(options.interactive);
  const char* dir = options.working_dir.empty() ? nullptr : options.working_dir.c_str();
  const pid_t pid = ::fork();
  if (pid < 0) return {0, Describe("cannot start " + program, errno)};
  if (pid == 0) RunChild(program.c_str(), argv.data(), dir, stderr_fd.get(), report_write.get(), options.interactive);

  // The parent's own write end must be closed, or the read below would never see end of file.
  report_write.Reset();
  ChildFailure failure{0, 0};
  ssize_t n;
  do {
    n = ::read(report_read.get(), &failure, sizeof failure);
  } while (n < 0 && errno == EINTR);
  const int code = WaitFor(pid);
  // Only a full-size report counts; a short or empty read means exec succeeded.
  if (n == static_cast<ssize_t>(sizeof failure)) {
    if (failure.step == kChdir) return {0, Describe(options.working_dir, failure.err)};
    return {0, Describe(program, failure.err)};
  }
  return {code, ""};
}

std::string CommandInterpreter(std::string_view comspec, std::string_view shell) {
  if (!comspec.empty()) return std::string(comspec);
  if (!shell.empty()) return std::string(shell);
  return "/bin/sh";
}

RunResult RunCommandInterpreter(const std::string& interpreter, const std::string& search_path) {
  std::string program = interpreter;
  if (program.find('/') == std::string::npos) program = FindInPath(program, search_path);
  RunOptions options;
  options.interactive = true;
  return RunProgram(program, {}, options);
}

}  // namespace sys
