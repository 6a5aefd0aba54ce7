/*
 * Tests for the small system helpers: whole-buffer reads and writes on a descriptor, the directory
 * of the running executable, watching and draining typed keys on a descriptor, and putting a new
 * file in the place of an old one. Each test makes its own files in a TempDir or its own pipe and
 * closes the descriptors it opened, so the tests share no state.
 */
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "support/temp_files.h"
#include "sys/fd_io.h"
#include "sys/program_dir.h"
#include "sys/replace_file.h"
#include "sys/terminal_keys.h"

namespace {

using qx::testing::ReadText;
using qx::testing::TempDir;

// Writes the text as raw bytes and truncates any existing file. The temporary stream closes at the
// end of the statement, so the bytes are on disk before the next line reads them. A failed open is
// not reported.
void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(FdIoTest, WholeTransfersAndTheirFailures) {
  TempDir dir;
  const std::string path = dir.File("f.bin");
  // The descriptor is opened read-write because the same descriptor is written and then read back
  // with PreadFull.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(sys::WriteAll(fd, "abcdef", 6));
  // PwriteAll writes at offset 2 without moving the file position, which turns "abcdef" into
  // "abXYef"; the read below checks this overlay.
  EXPECT_TRUE(sys::PwriteAll(fd, "XY", 2, 2));
  char buf[16] = {};
  // The call asks for 16 bytes of a 6-byte file and gets 6. A short read at end of file is a
  // success that carries the count read, not a failure.
  EXPECT_EQ(sys::PreadFull(fd, buf, sizeof buf, 0), std::optional<std::size_t>(6));  // stops at the end
  EXPECT_EQ(std::string(buf, 6), "abXYef");
  ::close(fd);
  // An invalid descriptor gives an empty optional rather than a count.
  EXPECT_FALSE(sys::PreadFull(-1, buf, 1, 0).has_value());

  // Every write to /dev/full fails with ENOSPC. The check therefore shows that WriteAll reports
  // the failure and keeps the errno of the failing write. Systems without the device skip this
  // block.
  const int full = ::open("/dev/full", O_WRONLY);
  if (full >= 0) {
    // errno is cleared first, so the check below proves that WriteAll set it.
    errno = 0;
    EXPECT_FALSE(sys::WriteAll(full, "x", 1));
    EXPECT_EQ(errno, ENOSPC);
    ::close(full);
  }
}

TEST(ProgramDirTest, IsTheDirectoryOfTheTestExecutable) {
  const std::string& dir = sys::ProgramDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  EXPECT_EQ(dir.front(), '/');
  // The check looks for an executable named sys_tests in the returned directory, so the test
  // binary must keep that name.
  EXPECT_EQ(::access((dir + "sys_tests").c_str(), X_OK), 0) << dir;
}

TEST(TerminalKeyWatchTest, SeesWhatWasTypedAndUsesItUp) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  {
    // The watch reads the read end of the pipe in place of a terminal.
    sys::TerminalKeyWatch watch(fds[0]);
    EXPECT_FALSE(watch.KeyTyped());
    ASSERT_EQ(::write(fds[1], "xy", 2), 2);
    // Two bytes were written, but after one true answer the next call is false. One call therefore
    // uses up everything pending, not one byte.
    EXPECT_TRUE(watch.KeyTyped());
    EXPECT_FALSE(watch.KeyTyped());  // used up
    ::close(fds[1]);
    EXPECT_FALSE(watch.KeyTyped());  // an ended pipe types nothing
  }
  ::close(fds[0]);
}

// Polls with a zero timeout, so it answers at once whether a read would not block. It checks
// POLLIN itself as well as the count, because revents can also carry POLLHUP.
bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
}

TEST(TerminalKeyDrainTest, DropsWhatIsTypedAnswersOnceAndLeavesLaterKeys) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::atomic<int> answers{0};
  {
    // The drain works while the test goes on. The callback count is an atomic, and the test waits
    // for it to change.
    sys::TerminalKeyDrain drain([&] { ++answers; }, fds[0]);
    ASSERT_EQ(::write(fds[1], "\x1b", 1), 1);
    // Waits in 1 ms steps, up to about ten seconds, for the drain to see the escape byte. The loop
    // stops as soon as the callback has run.
    for (int i = 0; i < 10000 && answers == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(Readable(fds[0]));  // read as it came
    // These bytes arrive after the first answer. The checks after the scope show that they bring
    // no second answer and are still drained before the destructor returns.
    ASSERT_EQ(::write(fds[1], "ab", 2), 2);
  }
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(Readable(fds[0]));  // what still waited at the end is gone too
  // Once the drain is destroyed, the pipe reads normally again and a new byte reaches the caller
  // intact.
  ASSERT_EQ(::write(fds[1], "z", 1), 1);
  char c = 0;
  EXPECT_EQ(::read(fds[0], &c, 1), 1);
  EXPECT_EQ(c, 'z');
  ::close(fds[0]);
  ::close(fds[1]);
}

TEST(ReplaceFileTest, NewCopyTakesThePlaceOfTheOld) {
  TempDir dir;
  Write(dir.File("data.dat"), "old");
  Write(dir.File("work.tmp"), "new contents");
  // ReplaceFile returns an empty string on success and a non-empty message on failure.
  EXPECT_EQ(sys::ReplaceFile(dir.File("work.tmp"), dir.File("data.dat")), "");
  EXPECT_EQ(ReadText(dir.File("data.dat")), "new contents");
  // The source name no longer exists afterwards, so the file was moved into place rather than
  // copied.
  EXPECT_NE(::access(dir.File("work.tmp").c_str(), F_OK), 0);
}

TEST(ReplaceFileTest, CopyAcrossFileSystems) {
  TempDir dir;
  // /dev/shm is usually on a different file system from the temp dir, so a rename cannot cross to
  // it. The pid keeps concurrent runs from sharing a file.
  const std::string other = "/dev/shm/qx515-replace-" + std::to_string(::getpid());
  struct stat a {}, b {};
  // Equal st_dev values mean both paths are on the same device. In that case, or when /dev/shm is
  // missing, the cross-file-system path cannot be exercised.
  if (::stat("/dev/shm", &b) != 0 || ::stat(dir.path().c_str(), &a) != 0 || a.st_dev == b.st_dev)
    GTEST_SKIP() << "no second file system at hand";
  Write(other, "from elsewhere");
  Write(dir.File("data.dat"), "old");
  EXPECT_EQ(sys::ReplaceFile(other, dir.File("data.dat")), "");
  EXPECT_EQ(ReadText(dir.File("data.dat")), "from elsewhere");
  EXPECT_NE(::access(other.c_str(), F_OK), 0);
  // No file named like the target plus ".qx515-new" may be left next to it after success.
  EXPECT_NE(::access(dir.File("data.dat.qx515-new").c_str(), F_OK), 0);
}

TEST(ReplaceFileTest, RefusedRenameKeepsTheOldFileAndSaysWhy) {
  TempDir dir;
  Write(dir.File("work.tmp"), "new");
  // A directory in the target's place cannot be renamed over by a file.
  ASSERT_EQ(::mkdir(dir.File("data.dat").c_str(), 0755), 0);
  const std::string err = sys::ReplaceFile(dir.File("work.tmp"), dir.File("data.dat"));
  EXPECT_NE(err, "");
  // The message names the target, so the user can tell which file was not replaced.
  EXPECT_NE(err.find("data.dat"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("data.dat")));

  // A source that does not exist also fails with a message.
  const std::string missing = sys::ReplaceFile(dir.File("nothing.tmp"), dir.File("x.dat"));
  EXPECT_NE(missing, "");
}

}  // namespace
