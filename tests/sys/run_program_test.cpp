/*
 * Tests RunProgram, which starts a program straight from its path and arguments and reports either
 * an exit code or a start error. It also tests the helpers that choose and run a command
 * interpreter. The cases pin down that codes are the low eight bits, that a death by signal reads
 * as 255, and that arguments pass unchanged with no shell between. They also check that the
 * working directory and a stderr file are applied, and that a failure before the program runs
 * shows as Started() false with a message naming the cause.
 */
#include "sys/run_program.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_files.h"

namespace {

using qx::testing::ReadText;
using qx::testing::TempDir;
using qx::testing::WriteBytes;

struct ExitCase {
  const char* script;
  int code;
};

TEST(RunProgramTest, ExitCodesAreTheLowEightBitsAndASignalCountsAs255) {
  // exit 300 gives 44 because 300 mod 256 is 44. kill -TERM and kill -KILL end the shell by a
  // signal, and both read as 255, the same as exit 255.
  const ExitCase cases[] = {
      {"exit 0", 0},   {"exit 1", 1},   {"exit 5", 5},     {"exit 255", 255},
      {"exit 300", 44}, {"kill -TERM $$", 255}, {"kill -KILL $$", 255},
  };
  for (const ExitCase& c : cases) {
    const sys::RunResult r = sys::RunProgram("/bin/sh", {"-c", c.script});
    EXPECT_TRUE(r.Started()) << c.script << ": " << r.error;
    EXPECT_EQ(r.code, c.code) << c.script;
  }
}

TEST(RunProgramTest, ArgumentsArriveUntouchedWithoutAShell) {
  TempDir dir;
  const std::string out = dir.File("args.txt");
  // Blanks, quotes, globs and command separators must reach the program as
  // they are: nothing interprets them on the way.
  const std::vector<std::string> args = {"-c", "printf '%s|' \"$@\" > \"$0\"", out, "a b", "$HOME", "*", "x;rm -rf y", "'q'", ""};
  const sys::RunResult r = sys::RunProgram("/bin/sh", args);
  ASSERT_TRUE(r.Started()) << r.error;
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(ReadText(out), "a b|$HOME|*|x;rm -rf y|'q'||");
}

TEST(RunProgramTest, RunsInTheGivenWorkingDirectory) {
  TempDir dir;
  sys::RunOptions options;
  options.working_dir = dir.path().string();
  const sys::RunResult r = sys::RunProgram("/bin/sh", {"-c", "pwd -P > here.txt"}, options);
  ASSERT_TRUE(r.Started()) << r.error;
  // pwd -P prints the physical path, so the expected path is resolved with realpath as well, in
  // case the temporary directory sits behind a symlink.
  char real[4096];
  ASSERT_NE(::realpath(dir.path().c_str(), real), nullptr);
  EXPECT_EQ(ReadText(dir.File("here.txt")), std::string(real) + "\n");
}

TEST(RunProgramTest, StandardErrorCanGoToAFile) {
  TempDir dir;
  sys::RunOptions options;
  options.stderr_file = dir.File("err.txt");
  const sys::RunResult r = sys::RunProgram("/bin/sh", {"-c", "echo oops >&2; exit 5"}, options);
  EXPECT_EQ(r.code, 5);
  EXPECT_EQ(ReadText(dir.File("err.txt")), "oops\n");
}

TEST(RunProgramTest, AProgramThatCannotStartIsAnErrorNotAnExitCode) {
  TempDir dir;
  WriteBytes(dir.File("not-executable"), {'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h', '\n'});
  struct Case {
    std::string program;
    std::string working_dir;
    std::string stderr_file;
    std::string names;
  };
  // Each case must fail before the program runs: a missing file, an empty name, a file without
  // execute permission, a missing working directory, a stderr file in a missing directory, and a
  // bare name. The error must contain the cause given in names.
  const Case cases[] = {
      {dir.File("missing"), "", "", "missing"},
      {"", "", "", "no program"},
      {dir.File("not-executable"), "", "", "not-executable"},
      {"/bin/sh", dir.File("no-such-dir"), "", "no-such-dir"},
      {"/bin/sh", "", dir.File("no-such-dir/err.txt"), "err.txt"},
      {"sh", "", "", "sh"},  // a bare name is not looked up in $PATH
  };
  for (const Case& c : cases) {
    if (c.program.find("not-executable") != std::string::npos && ::geteuid() == 0) continue;
    sys::RunOptions options;
    options.working_dir = c.working_dir;
    options.stderr_file = c.stderr_file;
    const sys::RunResult r = sys::RunProgram(c.program, {"-c", "exit 0"}, options);
    EXPECT_FALSE(r.Started()) << c.program;
    EXPECT_NE(r.error.find(c.names), std::string::npos) << r.error;
  }
}

TEST(CommandInterpreterTest, ComspecThenShellThenBinSh) {
  struct Case {
    const char* comspec;
    const char* shell;
    const char* expected;
  };
  const Case cases[] = {
      {"/usr/bin/comspec", "/bin/bash", "/usr/bin/comspec"},
      {"", "/bin/bash", "/bin/bash"},
      {"", "", "/bin/sh"},
  };
  // An empty string counts as unset, so the order is COMSPEC, then SHELL, then /bin/sh.
  for (const Case& c : cases) EXPECT_EQ(sys::CommandInterpreter(c.comspec, c.shell), c.expected);
}

TEST(CommandInterpreterTest, RunsTheInterpreterAndReturnsItsExitCode) {
  TempDir dir;
  const std::string script = dir.File("interpreter.sh");
  const std::string marker = dir.File("ran");
  {
    // The script writes its argument count and exits with 7. Reading back "0" shows the
    // interpreter was started with no arguments.
    std::ofstream(script) << "#!/bin/sh\necho \"$#\" > " << marker << "\nexit 7\n";
  }
  ::chmod(script.c_str(), 0755);
  const sys::RunResult r = sys::RunCommandInterpreter(script, "");
  ASSERT_TRUE(r.Started()) << r.error;
  EXPECT_EQ(r.code, 7);
  EXPECT_EQ(ReadText(marker), "0\n");
}

TEST(CommandInterpreterTest, ABareNameIsFoundInPath) {
  TempDir dir;
  const std::string script = dir.File("myinterp");
  {
    std::ofstream(script) << "#!/bin/sh\nexit 9\n";
  }
  ::chmod(script.c_str(), 0755);
  // RunCommandInterpreter looks a bare name up along the given path list. The missing /nonexistent
  // entry is passed over, and the script in dir is found.
  const sys::RunResult r = sys::RunCommandInterpreter("myinterp", "/nonexistent:" + dir.path().string());
  ASSERT_TRUE(r.Started()) << r.error;
  EXPECT_EQ(r.code, 9);
}

}  // namespace
