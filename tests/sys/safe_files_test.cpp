// Files in hostile places: nothing written through a planted entry, nothing
// blocking on a FIFO or device, and a replaced file that stays the same file
// for every name that reaches it.
#include "sys/safe_files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_files.h"
#include "sys/replace_file.h"

namespace {

namespace fs = std::filesystem;
using qx::testing::ReadText;
using qx::testing::TempDir;

// Creates or truncates the file and writes the text. Errors are ignored, because the tests check
// results with ReadText.
void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Falls back to 65534 when the password database has no "nobody" entry.
uid_t NobodyUid() {
  const passwd* pw = ::getpwnam("nobody");
  return pw != nullptr ? pw->pw_uid : 65534;
}

// What a test plants under the name the program is about to create.
enum class Planted { kNothing, kOwnFile, kSymlink, kDanglingSymlink, kFifo, kOtherUsersFile };

// Puts the given kind of entry at path. The symlinks point at victim or at a name beside it that
// does not exist. A write through a link would therefore change victim or create victim.none, and
// the test checks for both.
void Plant(Planted what, const std::string& path, const std::string& victim) {
  switch (what) {
    case Planted::kNothing: break;
    case Planted::kOwnFile: Write(path, "stale"); break;
    case Planted::kSymlink: fs::create_symlink(victim, path); break;
    case Planted::kDanglingSymlink: fs::create_symlink(victim + ".none", path); break;
    case Planted::kFifo: ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0); break;
    // The file is made world-writable and handed to nobody. chown needs root here.
    case Planted::kOtherUsersFile:
      Write(path, "theirs");
      ::chmod(path.c_str(), 0666);
      ASSERT_EQ(::chown(path.c_str(), NobodyUid(), static_cast<gid_t>(-1)), 0);
      break;
  }
}

TEST(CreateNewFileTest, NeverWritesThroughWhatIsPlantedInItsPlace) {
  const struct {
    Planted planted;
    bool created;
    const char* reason;
  } cases[] = {
      {Planted::kNothing, true, ""},
      {Planted::kOwnFile, true, ""},
      {Planted::kSymlink, false, "is a symbolic link"},
      {Planted::kDanglingSymlink, false, "is a symbolic link"},
      {Planted::kFifo, false, "is a FIFO"},
      {Planted::kOtherUsersFile, false, "belongs to another user"},
  };
  for (const auto& c : cases) {
    // The other-user case needs chown, so it runs only as root.
    if (c.planted == Planted::kOtherUsersFile && ::geteuid() != 0) continue;  // needs chown
    TempDir dir;
    const std::string victim = dir.File("secret");
    Write(victim, "secret");
    const std::string path = dir.File("$FORMAT$.QX");
    Plant(c.planted, path, victim);
    // A stale file of one's own may be replaced. Links, a FIFO and another user's file must be
    // refused with an error that names the path and the reason.
    base::Result<base::UniqueFd> fd = sys::CreateNewFile(path, 0666, true);
    const std::string& error = fd.error();
    const int planted = static_cast<int>(c.planted);
    EXPECT_EQ(fd.ok(), c.created) << planted << " " << error;
    if (fd) {
      // Writing, closing and then reading back "new" shows that the descriptor refers to the file
      // at path.
      ASSERT_EQ(::write(fd->get(), "new", 3), 3);
      fd->Reset();
      EXPECT_EQ(ReadText(path), "new") << planted;
    } else {
      EXPECT_NE(error.find(path), std::string::npos) << error;
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // Whatever the outcome, the victim keeps its text and the missing link target is never
    // created.
    EXPECT_EQ(ReadText(victim), "secret") << planted;
    EXPECT_FALSE(fs::exists(victim + ".none")) << planted;
  }
}

TEST(WriteWholeFileTest, RewritesARegularFileInPlaceAndRefusesAnythingElse) {
  TempDir dir;
  const std::uint8_t bytes[] = {1, 2, 3, 4};
  Write(dir.File("kept.cfg"), "longer old content");
  // The hard link shows that WriteWholeFile rewrites the same inode: the other name sees exactly
  // the four new bytes. Because the old content was longer, the file was also cut down to size.
  fs::create_hard_link(dir.File("kept.cfg"), dir.File("other-name.cfg"));
  EXPECT_TRUE(sys::WriteWholeFile(dir.File("kept.cfg"), bytes));
  EXPECT_EQ(ReadText(dir.File("other-name.cfg")), std::string("\1\2\3\4"));
  // A file that does not exist yet is created.
  EXPECT_TRUE(sys::WriteWholeFile(dir.File("new.cfg"), bytes));
  EXPECT_EQ(ReadText(dir.File("new.cfg")).size(), 4u);

  Write(dir.File("secret"), "secret");
  fs::create_symlink(dir.File("secret"), dir.File("link.cfg"));
  ASSERT_EQ(::mkfifo(dir.File("fifo.cfg").c_str(), 0666), 0);
  // The symlink and the FIFO are each refused with their reason. The secret behind the link stays
  // untouched.
  EXPECT_NE(sys::WriteWholeFile(dir.File("link.cfg"), bytes).error().find("symbolic link"), std::string::npos);
  EXPECT_NE(sys::WriteWholeFile(dir.File("fifo.cfg"), bytes).error().find("FIFO"), std::string::npos);
  EXPECT_EQ(ReadText(dir.File("secret")), "secret");
}

TEST(OpenRegularFileTest, RefusesFifosDevicesAndDirectoriesWithoutBlocking) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0666), 0);
  Write(dir.File("data"), "12345");
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {dir.File("fifo"), "is a FIFO"},
      {"/dev/zero", "is a device"},
      {dir.path().string(), "is a directory"},
      {dir.File("none"), "No such file"},
  };
  // Counts this process's open descriptors through /proc/self/fd. The iterator's own descriptor is
  // counted every time, so only the differences matter.
  const auto open_descriptors = [] {
    return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{});
  };
  const auto open_before = open_descriptors();
  for (const auto& c : cases) {
    for (const int flags : {O_RDONLY, O_RDWR}) {
      // Read-only and read-write opens must both refuse. The directory is skipped for O_RDWR
      // because that open already fails with EISDIR.
      if (flags == O_RDWR && c.path == dir.path().string()) continue;  // EISDIR says it as well
      // Reaching the checks at all for the FIFO shows the open did not block waiting for a writer.
      const base::Result<base::UniqueFd> fd = sys::OpenRegularFile(c.path, flags);
      EXPECT_FALSE(fd) << c.path;
      const std::string& error = fd.error();
      EXPECT_NE(error.find(c.path), std::string::npos) << error;
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
  }
  // A refused file is not left open.
  EXPECT_EQ(open_descriptors(), open_before);
  struct stat st {};
  {
    // On success the optional stat output is filled in, giving 5 bytes here. The descriptor comes
    // back without O_NONBLOCK, so later reads block as usual.
    const base::Result<base::UniqueFd> fd = sys::OpenRegularFile(dir.File("data"), O_RDONLY, &st);
    ASSERT_TRUE(fd) << fd.error();
    EXPECT_EQ(st.st_size, 5);
    EXPECT_EQ(::fcntl(fd->get(), F_GETFL) & O_NONBLOCK, 0);
    // The UniqueFd holds exactly one extra descriptor and gives it up when the block ends.
    EXPECT_EQ(open_descriptors(), open_before + 1);
  }
  EXPECT_EQ(open_descriptors(), open_before);
}

TEST(RemoveOwnRegularFileTest, LeavesLinksAndOtherUsersFiles) {
  TempDir dir;
  Write(dir.File("own"), "x");
  fs::create_symlink(dir.File("own"), dir.File("link"));
  // The symlink is refused and stays in place, even though it points at a regular file of one's
  // own.
  EXPECT_FALSE(sys::RemoveOwnRegularFile(dir.File("link")));
  EXPECT_TRUE(fs::is_symlink(dir.File("link")));
  EXPECT_TRUE(sys::RemoveOwnRegularFile(dir.File("own")));
  // A name that no longer exists counts as removed.
  EXPECT_TRUE(sys::RemoveOwnRegularFile(dir.File("own")));  // already gone
  if (::geteuid() == 0) {
    Plant(Planted::kOtherUsersFile, dir.File("theirs"), "");
    // A file owned by nobody must be refused and kept, even for root.
    EXPECT_FALSE(sys::RemoveOwnRegularFile(dir.File("theirs")));
    EXPECT_TRUE(fs::exists(dir.File("theirs")));
  }
}

// How the data file is reached and what it is like before it is replaced.
enum class Reached { kDirectly, kThroughSymlink, kWithHardLink, kOwnedByOther };

// For each way the name reaches the data file, ReplaceFile must put the work file's contents into
// the file the name reaches. That file must keep its own mode of 0600 and its owner, not take the
// work file's 0644.
TEST(ReplaceFileTest, KeepsTheIdentityOfTheFileTheNameReaches) {
  for (const Reached how : {Reached::kDirectly, Reached::kThroughSymlink, Reached::kWithHardLink,
                            Reached::kOwnedByOther}) {
    if (how == Reached::kOwnedByOther && ::geteuid() != 0) continue;
    TempDir dir;
    const std::string real = dir.File("real.dat");
    Write(real, "old pairs");
    ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
    if (how == Reached::kOwnedByOther) {
      ASSERT_EQ(::chown(real.c_str(), NobodyUid(), static_cast<gid_t>(-1)), 0);
    }
    std::string name = real;
    if (how == Reached::kThroughSymlink) {
      name = dir.File("link.dat");
      // The link is relative, so it resolves inside dir.
      fs::create_symlink("real.dat", name);
    }
    // A second name on the same inode shows whether the existing file is replaced in place.
    if (how == Reached::kWithHardLink) fs::create_hard_link(real, dir.File("second-name.dat"));
    struct stat before {};
    ASSERT_EQ(::stat(real.c_str(), &before), 0);

    Write(dir.File("work.qxd"), "new pairs");
    ::chmod(dir.File("work.qxd").c_str(), 0644);
    const base::Result<> replaced = sys::ReplaceFile(dir.File("work.qxd"), name);
    EXPECT_TRUE(replaced) << static_cast<int>(how) << " " << replaced.error();

    const int h = static_cast<int>(how);
    EXPECT_EQ(ReadText(name), "new pairs") << h;
    EXPECT_FALSE(fs::exists(dir.File("work.qxd"))) << h;
    struct stat after {};
    ASSERT_EQ(::stat(real.c_str(), &after), 0);
    // The mode stays 0600 although the work file was 0644, so the target's permissions win.
    EXPECT_EQ(after.st_mode & 07777, 0600u) << h;
    EXPECT_EQ(after.st_uid, before.st_uid) << h;
    if (how == Reached::kThroughSymlink) {
      // The symlink itself must survive, with the new contents landing in real.dat behind it.
      EXPECT_TRUE(fs::is_symlink(name));
    }
    if (how == Reached::kWithHardLink) {
      EXPECT_EQ(ReadText(dir.File("second-name.dat")), "new pairs");
      // The same inode number, and the second name seeing the new pairs, show the contents went
      // into the existing file. A new file renamed over the name would have broken the hard link.
      EXPECT_EQ(after.st_ino, before.st_ino);
    }
    // Nothing else is left beside the data file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
              how == Reached::kDirectly || how == Reached::kOwnedByOther ? 1 : 2)
        << h;
  }
}

}  // namespace
