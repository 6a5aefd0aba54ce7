#pragma once
// Running outside programs: the converter of the text import and the
// command interpreter of the shell's Dos Shell command.
//
// Contract
// - A program is started directly (fork and execv, never through a shell):
//   each argument reaches it as one argv entry exactly as given, so no file
//   name can change what is run. The program is a path; it is not looked up
//   in $PATH.
// - The caller waits until the program ends. Its exit code comes back as the
//   low 8 bits of its exit status; a program ended by a signal counts as 255.
// - A program that cannot be started (missing, not executable, working
//   directory or output file unusable) gives no exit code but an error text.
// - Interactive runs ignore SIGINT and SIGQUIT in the caller while the
//   program runs (as system() does), so Ctrl-C in the terminal reaches only
//   the program. The caller suspends its own screen first.

#include <string>
#include <string_view>
#include <vector>

namespace sys {

struct RunResult {
  int code = 0;       // 0..255 when the program ran
  std::string error;  // empty when the program ran; else why it could not start
  bool Started() const { return error.empty(); }
};

struct RunOptions {
  std::string working_dir;    // empty: the caller's current directory
  std::string stderr_file;    // non-empty: the program's standard error goes to this file (created or truncated)
  bool interactive = false;   // see the contract above
};

// Runs `program` (a path) with `args` (argv[1] onwards) and waits for it.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const RunOptions& options = {});

// The command interpreter: `comspec` ($COMSPEC) when not empty, else
// `shell` ($SHELL) when not empty, else "/bin/sh".
std::string CommandInterpreter(std::string_view comspec, std::string_view shell);

// Runs `interpreter` interactively with no arguments, on the caller's
// terminal, and waits for the user to leave it. A bare name (no '/') is
// looked up in `search_path`, directories separated by ':' as in $PATH
// (empty: /usr/bin:/bin).
RunResult RunCommandInterpreter(const std::string& interpreter, const std::string& search_path);

}  // namespace sys
