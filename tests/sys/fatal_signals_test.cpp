// A fatal signal gives the terminal back and removes the files registered.
#include "sys/fatal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_files.h"

namespace {

TEST(FatalSignalsTest, RestoreTheTerminalRemoveWorkFilesAndEnd) {
  // SIGHUP and SIGTERM are expected to end the child by the signal itself. SIGQUIT is expected to
  // end it with exit status 128 + sig, which is 131 where SIGQUIT is 3.
  const struct {
    int sig;
    bool by_signal;  // else exit status 128 + sig
  } cases[] = {{SIGHUP, true}, {SIGTERM, true}, {SIGQUIT, false}};
  for (const auto& c : cases) {
    qx::testing::TempDir dir;
    // Only the registered work file may vanish. The kept file shows that the handler removes
    // nothing else.
    const std::string work = dir.File("qx5$$-abcdef.qxd");
    const std::string kept = dir.File("data.dat");
    std::ofstream(work) << "half";
    std::ofstream(kept) << "data";

    // A pseudo-terminal gives the child a real terminal. The slave side is put into raw mode, and
    // the master side receives whatever the handler writes, such as the <undo> text.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    termios cooked {};
    ASSERT_EQ(::tcgetattr(slave, &cooked), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child registers the cooked settings and the undo text before it switches to raw mode.
    // Whatever the terminal looks like afterwards then shows whether the handler restored it.
    if (child == 0) {
      sys::InstallFatalSignalHandlers();
      sys::SetTerminalRestore(slave, cooked, "<undo>");
      termios raw = cooked;
      ::cfmakeraw(&raw);
      ::tcsetattr(slave, TCSANOW, &raw);
      sys::RegisterFileToRemove(work);
      ::raise(c.sig);
      ::_exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (c.by_signal) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.sig) << c.sig << " " << status;
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + c.sig) << c.sig << " " << status;
    }
    EXPECT_FALSE(std::filesystem::exists(work)) << c.sig;
    EXPECT_EQ(qx::testing::ReadText(kept), "data");
    termios after {};
    ASSERT_EQ(::tcgetattr(slave, &after), 0);
    // Only c_lflag is compared. cfmakeraw clears ICANON and ECHO there, so a match shows that
    // cooked mode came back.
    EXPECT_EQ(after.c_lflag, cooked.c_lflag) << c.sig;
    char buf[64] = {};
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    // Without the non-blocking flag set just above, an undo text that was never written would
    // leave this read hanging. With it, the read returns nothing.
    const ssize_t n = ::read(master, buf, sizeof buf - 1);
    EXPECT_NE(std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0).find("<undo>"), std::string::npos) << c.sig;
    ::close(slave);
    ::close(master);
  }
}

TEST(FatalSignalsTest, HeldUntilAReplacementIsFinished) {
  qx::testing::TempDir dir;
  const std::string finished = dir.File("finished");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    sys::InstallFatalSignalHandlers();
    {
      // SIGTERM is raised inside the hold but must wait until the scope ends. The file holding its
      // full text afterwards shows that the handler ran only after the write had finished.
      const sys::HoldFatalSignals hold;
      ::raise(SIGTERM);
      std::ofstream(finished) << "whole";
    }
    ::_exit(0);  // not reached: the held signal acts when the hold ends
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The child still dies by SIGTERM, so the held signal was delivered and not dropped.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_EQ(qx::testing::ReadText(finished), "whole");
}

}  // namespace
