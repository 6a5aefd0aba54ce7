// Changes of the loaded file: refused on a read-only file and on a file that
// another program changed meanwhile; one step of Undo.
#include "shell/change_guard.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "fit/fit_results.h"
#include "shell/commands.h"
#include "shell/data_window.h"
#include "shell_fixture.h"

namespace shell {
namespace {

using qx::testing::ReadText;
using qx::testing::WriteDataFile;
using testing::LinePairs;
using testing::ReadPairs;
using testing::ShellFixture;
namespace key = tui::key;
namespace fs = std::filesystem;

// Runs `body` where permissions apply: as root in a child process that has
// become nobody (root may write any file), else right here.
void Unprivileged(const std::function<void()>& body) {
  // Without root the permission bits already bind this process, so the body runs in place and its
  // expectations report directly.
  if (::geteuid() != 0) return body();
  const pid_t child = ::fork();
  // This is only reached in the parent, where a failed fork yields -1 and stops the test.
  ASSERT_GE(child, 0);
  if (child == 0) {
    // setgroups and setgid must come before setuid, because once the user id is no longer root the
    // group calls would be refused.
    const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
    // Failures inside the body are printed by the child but reach the parent only as the exit
    // status: 2 when dropping privileges failed, 1 when any expectation failed, 0 otherwise.
    if (dropped) body();
    ::_exit(!dropped ? 2 : ::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child killed by a signal also fails here, since WIFEXITED is false.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged part failed: " << status;
}

// Each change gets a fresh fixture and a four-pair file with only read bits set, so every refusal
// starts from the same loaded state.
TEST(ReadOnlyFile, OpensForViewingAndFittingAndRefusesEveryChange) {
  Unprivileged([] {
    const struct {
      const char* name;
      std::function<void(ShellFixture&)> change;
    } changes[] = {
        {"delete", [](ShellFixture& f) { f.Key(key::Del); }},
        {"add", [](ShellFixture& f) { f.Key(key::Ins); }},
        {"modify", [](ShellFixture& f) { f.Key(key::Enter); }},
        {"reduce", [](ShellFixture& f) { f.Command(kCmdReduce); }},
    };
    for (const auto& c : changes) {
      ShellFixture f;
      const std::string path = WriteDataFile(f.File("A.DAT"), LinePairs(4));
      fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
      const std::string before = ReadText(path);
      f.Load(path);
      f.Expect([&] {
        ASSERT_NE(f.state.window, nullptr) << c.name;
        EXPECT_TRUE(f.state.stream->read_only());
      });
      c.change(f);
      // Every kind of change, including the reduce command, must be stopped with the same
      // read-only message.
      f.Expect([&] { EXPECT_TRUE(f.Says("is read-only: it can be viewed and fitted")) << c.name << f.MessageText(); });
      f.Key(key::Enter);
      // After the message is dismissed no pair dialog may be open, which shows the change never
      // began.
      f.Expect([&] { EXPECT_FALSE(f.Shows("Pair:")) << c.name; });
      f.Key(key::F4);  // fits run on a file we may only read
      f.Expect([&] { EXPECT_TRUE(f.Says("Fits Complete")) << c.name; });
      f.Key(key::Enter);
      f.Run();
      // The bytes are compared, so even a rewrite with identical pairs would count as a change.
      EXPECT_EQ(ReadText(path), before) << c.name;
    }
  });
}

// The file is altered behind the loaded session, and a Del must then be refused with a message
// that names how it changed.
TEST(ChangedFile, NoChangeLandsOnPairsTheUserHasNotSeen) {
  enum What { kRemoved, kReplaced, kShrunk, kGrown };
  const struct {
    What what;
    const char* says;
  } cases[] = {
      {kRemoved, "was removed since it was loaded"},
      {kReplaced, "was replaced by another file"},
      {kShrunk, "changed its size"},
      {kGrown, "changed its size"},
  };
  for (const auto& c : cases) {
    ShellFixture f;
    const std::string path = WriteDataFile(f.File("A.DAT"), LinePairs(4));
    f.Load(path);
    f.Expect([&] {
      if (c.what == kRemoved) fs::remove(path);
      if (c.what == kReplaced) fs::rename(WriteDataFile(f.File("B.DAT"), LinePairs(2)), path);
      // Sizes are whole pairs: 2 * kPairBytes leaves two pairs, and 6 * kPairBytes adds two more,
      // which read back as zero pairs.
      if (c.what == kShrunk) fs::resize_file(path, 2 * qx::kPairBytes);
      if (c.what == kGrown) fs::resize_file(path, 6 * qx::kPairBytes);
    });
    f.Key(key::Del);
    f.Expect([&] { EXPECT_TRUE(f.Says(c.says)) << c.what << " " << f.MessageText(); });
    f.Key(key::Alt('n'));  // do not load it again
    f.Run();
    if (c.what == kRemoved) {
      EXPECT_FALSE(fs::exists(path));
    } else {
      // Indexed by What: kRemoved (0) is never read, kReplaced gives the 2 pairs of B.DAT, and
      // kShrunk and kGrown give 2 and 6. These match the sizes after the outside change, so they
      // show Del removed nothing.
      const std::size_t pairs[] = {0, 2, 2, 6};
      EXPECT_EQ(ReadPairs(path).size(), pairs[c.what]) << c.what;  // nothing deleted
    }
  }
}

TEST(ChangedFile, YesLoadsTheFileAgain) {
  ShellFixture f;
  const std::string path = WriteDataFile(f.File("A.DAT"), LinePairs(4));
  f.Load(path);
  f.Expect([&] { fs::rename(WriteDataFile(f.File("B.DAT"), LinePairs(2)), path); });
  f.Command(kCmdReduce);
  f.Expect([&] { EXPECT_TRUE(f.Says("was replaced by another file")) << f.MessageText(); });
  // Yes loads the replacing file; its list limit of 2 shows the window now describes B.DAT's two
  // pairs.
  f.Key(key::Alt('y'));
  f.Expect([&] {
    ASSERT_NE(f.state.window, nullptr);
    EXPECT_EQ(f.state.window->list().limit().y, 2);
  });
  f.Key(key::Del);  // now on a pair the user sees
  f.Run();
  // The Del then acts on the reloaded data: 2 − 1 leaves 1 pair.
  EXPECT_EQ(ReadPairs(path).size(), 1u);
}

TEST(Undo, RestoresThePairsBeforeTheLastChange) {
  const struct {
    const char* name;
    std::function<void(ShellFixture&)> change;
  } changes[] = {
      {"delete", [](ShellFixture& f) { f.Key(key::Del); }},
      {"modify",
       [](ShellFixture& f) {
         f.Key(key::Enter);
         f.Type("9");
         f.Key(key::Enter, 3);
       }},
      {"reduce",
       [](ShellFixture& f) {
         f.Command(kCmdReduce);
         f.Key(key::Enter);
         f.Type("2");
         f.Key(key::Enter);
         f.Type("3");
         f.Key(key::Enter, 2);
       }},
  };
  for (const auto& c : changes) {
    ShellFixture f;
    const std::string path = WriteDataFile(f.File("A.DAT"), LinePairs(4));
    const std::string before = ReadText(path);
    f.Load(path);
    c.change(f);
    // Each change is written to the file at once, so the bytes must already differ before Undo.
    f.Expect([&] { EXPECT_NE(ReadText(path), before) << c.name; });
    f.Key(key::Alt('u'));
    f.Expect([&] {
      EXPECT_EQ(ReadText(path), before) << c.name;
      EXPECT_EQ(f.state.window->list().limit().y, 4) << c.name;
      // Undo also resets FitsDone, since fits made on the changed pairs no longer describe the
      // file.
      EXPECT_FALSE(f.state.session.FitsDone);
    });
    f.Key(key::Alt('u'));  // one step only
    f.Expect([&] { EXPECT_TRUE(f.Says("There is no change to undo.")) << c.name; });
    f.Key(key::Enter);
    f.Run();
    // After shutdown the file must still hold its original bytes, and no working copy with the
    // qx5$$ prefix may remain in the directory.
    f.app->shut_down();
    EXPECT_EQ(ReadText(path), before);
    // The copy is gone with the program.
    for (const auto& e : fs::directory_iterator(f.dir.path()))
      EXPECT_FALSE(e.path().filename().string().starts_with("qx5$$")) << e.path();
  }
}

// The delete is followed by an added pair (5, 6); after that, Undo has nothing left, so the delete
// cannot be undone either.
TEST(Undo, AnAdditionEndsWhatCanBeUndone) {
  ShellFixture f;
  const std::string path = WriteDataFile(f.File("A.DAT"), LinePairs(4));
  f.Load(path);
  f.Key(key::Del);
  f.Key(key::Ins);
  f.Type("5");
  f.Key(key::Enter);
  f.Type("6");
  f.Key(key::Enter, 2);
  f.Key(key::Esc);
  f.Key(key::Alt('u'));
  f.Expect([&] { EXPECT_TRUE(f.Says("There is no change to undo.")); });
  f.Key(key::Enter);
  f.Run();
  // 4 − 1 deleted + 1 added gives 4.
  EXPECT_EQ(ReadPairs(path).size(), 4u);
}

}  // namespace
}  // namespace shell
