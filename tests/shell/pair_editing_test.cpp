// Pair editing through the data window: every change is in the file at
// once, FitsDone is cleared, and a deletion never loses the data file.
#include "shell/pair_editing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "numerics/user_number.h"
#include "shell/commands.h"
#include "shell/data_window.h"
#include "shell/pair_text.h"
#include "shell_fixture.h"

namespace shell {
namespace {

using qx::testing::SameBits;
using testing::LinePairs;
using testing::ReadPairs;
using testing::ShellFixture;
namespace key = tui::key;

// A loaded file of `n` line pairs whose fits are marked done.
struct Loaded : ShellFixture {
  // The path of the loaded A.DAT; tests read it back after the run to see what was written.
  std::string path;
  explicit Loaded(int n = 3) {
    // LinePairs numbers x from 1, and as the Change Pair test shows, pair 3 is (3, 7).
    path = qx::testing::WriteDataFile(File("A.DAT"), LinePairs(n));
    Load(path);
    Expect([this] { state.session.FitsDone = true; });
  }
};

// Two Downs focus pair 3, and Enter opens Modify Pair on it.
TEST(ChangePair, OkWithoutTypingWritesNothing) {
  Loaded f;
  const std::string before = qx::testing::ReadText(f.path);
  f.Key(key::Down, 2);
  f.Key(key::Enter);  // Modify Pair on pair 3
  f.Expect([&] {
    EXPECT_TRUE(f.Shows("Change Pair:"));
    EXPECT_TRUE(f.Shows(" 3.00000000000000E+0000"));
    EXPECT_TRUE(f.Shows(" 7.00000000000000E+0000"));
  });
  // With nothing typed, the three Enters walk from x to y to OK and press it. The file stays byte
  // for byte the same and FitsDone stays set.
  f.Key(key::Enter, 3);  // x -> y -> OK -> pressed
  f.Run();
  EXPECT_EQ(qx::testing::ReadText(f.path), before);
  EXPECT_TRUE(f.state.session.FitsDone);
}

TEST(ChangePair, NewXKeepsTheShownY) {
  Loaded f;
  f.Key(key::Down, 2);
  f.Key(key::Enter);
  // Typed into the x field, which has the focus when the dialog opens; the shown y 7 is written
  // back unchanged.
  f.Type("2.5");
  f.Key(key::Enter, 3);
  f.Run();
  const auto pairs = ReadPairs(f.path);
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[2].x, 2.5L);
  EXPECT_EQ(pairs[2].y, 7.0L);
  EXPECT_FALSE(f.state.session.FitsDone);
}

// A pair whose x is not a finite number: a new y is written, the x kept.
TEST(ChangePair, ANewYNextToAnInfiniteXIsNotLost) {
  // Infinity, minus infinity and NaN as x.
  for (const long double x : {std::numeric_limits<long double>::infinity(), -std::numeric_limits<long double>::infinity(),
                              std::numeric_limits<long double>::quiet_NaN()}) {
    ShellFixture f;
    const std::string path = qx::testing::WriteDataFile(f.File("A.DAT"), {{1, 1}, {x, 2}});
    f.Load(path);
    f.Key(key::Down);
    f.Key(key::Enter);
    // Tab moves to y. After "5", two Enters go to OK and press it.
    f.Key(key::Tab);
    f.Type("5");
    f.Key(key::Enter, 2);
    f.Run();
    const auto pairs = ReadPairs(path);
    ASSERT_EQ(pairs.size(), 2u);
    // SameBits is used because NaN never compares equal to itself.
    EXPECT_TRUE(SameBits(pairs[1].x, x)) << x;
    EXPECT_EQ(pairs[1].y, 5.0L) << x;
  }
}

// y = 1/3 is shown with fifteen digits. OK without editing y writes the parsed shown text back, so
// the stored y differs from the exact third.
TEST(ChangePair, ShownYIsReadBackWithFifteenDigits) {
  ShellFixture f;
  const long double third = 1.0L / 3.0L;
  const std::string path = qx::testing::WriteDataFile(f.File("A.DAT"), {{1, third}});
  f.Load(path);
  f.Key(key::Enter);
  f.Type("4");
  f.Key(key::Enter, 3);
  f.Run();
  const auto pairs = ReadPairs(path);
  EXPECT_EQ(pairs[0].x, 4.0L);
  EXPECT_EQ(pairs[0].y, *qx::ParseUserReal(" 3.33333333333333E-0001"));
  EXPECT_NE(pairs[0].y, third);
}

TEST(ChangePair, InvalidTextKeepsTheDialogOpenAndSaysWhich) {
  for (const char* field : {"X", "Y"}) {
    Loaded f;
    const std::string before = qx::testing::ReadText(f.path);
    f.Key(key::Enter);
    if (std::string(field) == "Y") f.Key(key::Enter);
    f.Type("abc");
    // The invalid text is typed into the focused field. For X three Enters reach OK and press it;
    // for Y the first Enter already moved to y, so two are enough.
    f.Key(key::Enter, std::string(field) == "X" ? 3 : 2);
    f.Expect([&] { EXPECT_TRUE(f.Says(std::string(field) + " Value: \"abc\" is not a number")) << f.MessageText(); });
    f.Key(key::Enter);
    f.Expect([&] {
      EXPECT_TRUE(f.Shows("Change Pair:")) << field;
      // After the message the dialog comes back with the invalid text still in it, and Esc leaves
      // the file unchanged.
      EXPECT_TRUE(f.Shows("abc")) << field;
    });
    f.Key(key::Esc);
    f.Run();
    EXPECT_EQ(qx::testing::ReadText(f.path), before) << field;
    EXPECT_TRUE(f.state.session.FitsDone) << field;
  }
}

TEST(AddPair, AWrongNumberIsExplainedAndCanBeMended) {
  struct Case {
    const char* typed;
    const char* says;
  };
  // A decimal comma, a trailing blank, letters, an exponent out of range and a value too large for
  // the extended type each get their own explanation.
  for (const Case c : {Case{"1,5", "X Value: \"1,5\" has a comma: decimals take a point (1.5)."},
                       Case{"2 ", "X Value: \"2 \" ends in a blank"},
                       Case{"abc", "X Value: \"abc\" is not a number"},
                       Case{"1e5000", "exponent"}, Case{"1e4940", "is too large"}}) {
    Loaded f;
    f.Key(key::Ins);
    f.Type(c.typed);
    f.Key(key::Enter);
    f.Type("4");
    f.Key(key::Enter, 2);
    f.Expect([&] { EXPECT_TRUE(f.Says(c.says)) << c.typed << ": " << f.MessageText(); });
    f.Key(key::Enter);
    f.Expect([&] {
      EXPECT_TRUE(f.Shows("Add Pair:")) << c.typed;
      // Still three pairs: nothing was appended before the error.
      EXPECT_EQ(f.state.window->list().limit().y, 3) << c.typed;
    });
    f.Type("1.5");  // the focus is back on x
    f.Key(key::Enter, 3);
    f.Run();
    const auto pairs = ReadPairs(f.path);
    ASSERT_EQ(pairs.size(), 4u) << c.typed;
    EXPECT_EQ(pairs[3].x, 1.5L);
    EXPECT_EQ(pairs[3].y, 4.0L);
  }
}

TEST(AddPair, AppendsAtTheEndAndGrowsTheList) {
  Loaded f;
  f.Key(key::Ins);
  f.Expect([&] { EXPECT_TRUE(f.Shows("Add Pair:")); });
  f.Type("1e3");
  f.Key(key::Enter);
  f.Type("-4");
  f.Key(key::Enter, 2);
  f.Expect([&] {
    EXPECT_EQ(f.state.window->list().limit().y, 4);
    // The list grows to four lines and shows the new x in the list's format.
    EXPECT_NE(f.hb.text().find("    4)       1.00000000000000000E+0003"), std::string::npos);
  });
  f.Run();
  const auto pairs = ReadPairs(f.path);
  ASSERT_EQ(pairs.size(), 4u);
  EXPECT_EQ(pairs[3].x, 1000.0L);
  EXPECT_EQ(pairs[3].y, -4.0L);
  EXPECT_FALSE(f.state.session.FitsDone);
}

TEST(AddPair, CancelledStillClearsTheFits) {
  Loaded f;
  f.Key(key::Ins);
  f.Key(key::Esc);
  f.Run();
  EXPECT_EQ(ReadPairs(f.path).size(), 3u);
  // Cancelling Add Pair still clears FitsDone, while the file keeps its three pairs.
  EXPECT_FALSE(f.state.session.FitsDone);
}

TEST(AddLoop, OnlyValidPairsAreAppendedUntilCancel) {
  Loaded f;
  f.Command(kCmdAddLoop);
  f.Type("7");
  f.Key(key::Enter);
  f.Type("8");
  f.Key(key::Enter, 2);  // OK: appended
  f.Expect([&] { EXPECT_TRUE(f.Shows("Add Pair:")); });
  // OK with both fields empty appends nothing and keeps the loop going.
  f.Key(key::Enter, 3);  // OK with both empty: nothing
  f.Expect([&] { EXPECT_TRUE(f.Shows("Add Pair:")); });
  f.Type("9");
  // An x without a y is refused with a message, then the loop continues until Esc.
  f.Key(key::Enter, 3);  // OK with an empty y: refused
  f.Expect([&] { EXPECT_TRUE(f.Says("Y Value: \"\" is empty.")); });
  f.Key(key::Enter);
  f.Key(key::Esc);
  f.Expect([&] { EXPECT_FALSE(f.Shows("Add Pair:")); });
  f.Run();
  const auto pairs = ReadPairs(f.path);
  ASSERT_EQ(pairs.size(), 4u);
  EXPECT_EQ(pairs[3].x, 7.0L);
  EXPECT_EQ(pairs[3].y, 8.0L);
}

TEST(DeletePair, RemovesTheFocusedPairAndLeavesNoWorkFile) {
  Loaded f;
  // Del removes the focused pair, here pair 1, so the file keeps x = 2 and 3.
  f.Key(key::Del);
  f.Expect([&] { EXPECT_EQ(f.state.window->list().limit().y, 2); });
  f.Run();
  const auto pairs = ReadPairs(f.path);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].x, 2.0L);
  EXPECT_EQ(pairs[1].x, 3.0L);
  EXPECT_FALSE(f.state.session.FitsDone);
  // The work file used for the deletion is gone afterwards.
  EXPECT_FALSE(std::filesystem::exists(f.File(kWorkFileName)));
}

TEST(DeletePair, LastAndMiddlePairsBitForBit) {
  // Negative zero, a tiny and a huge magnitude: the surviving pairs are compared bit for bit, so
  // the sign of -0.0 must survive the copy.
  const std::vector<qx::DataPair> data = {{1.0L / 3, -0.0L}, {2, 1e-4000L}, {3, 1e4000L}};
  for (int index : {1, 2}) {
    ShellFixture f;
    const std::string path = qx::testing::WriteDataFile(f.File("A.DAT"), data);
    f.Load(path);
    f.Key(key::Down, index);
    f.Key(key::Del);
    f.Run();
    const auto pairs = ReadPairs(path);
    ASSERT_EQ(pairs.size(), 2u);
    std::vector<qx::DataPair> expected = data;
    expected.erase(expected.begin() + index);
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_TRUE(SameBits(pairs[i].x, expected[i].x));
      EXPECT_TRUE(SameBits(pairs[i].y, expected[i].y));
    }
  }
}

TEST(DeletePair, FailedReplacementKeepsTheDataFileAndSaysSo) {
  Loaded f;
  // Replacing the data file with the work file is made to fail.
  f.state.services.replace_file = [](const std::string&, const std::string&) -> base::Result<> {
    return base::Error("Read-only file system");
  };
  const std::string before = qx::testing::ReadText(f.path);
  f.Key(key::Del);
  f.Expect([&] {
    EXPECT_TRUE(f.Shows("Error"));
    // The whole message, nothing cut off.
    const std::string text = f.MessageText();
    EXPECT_TRUE(f.Says("Read-only file system")) << text;
    EXPECT_TRUE(f.Says("The data file was not changed.")) << text;
  });
  f.Key(key::Enter);
  f.Expect([&] {
    // The window still lists the whole file, through a reopened stream.
    EXPECT_EQ(f.state.window->list().limit().y, 3);
    ASSERT_TRUE(f.state.stream);
  });
  f.Key(key::Ins);
  f.Type("5");
  f.Key(key::Enter);
  f.Type("6");
  f.Key(key::Enter, 2);
  f.Run();
  const std::string after = qx::testing::ReadText(f.path);
  // The original bytes are still the file's prefix, and the pair added afterwards is appended to
  // them.
  EXPECT_EQ(after.substr(0, before.size()), before);
  EXPECT_EQ(ReadPairs(f.path).size(), 4u);
  EXPECT_FALSE(std::filesystem::exists(f.File(kWorkFileName)));
}

TEST(DeletePair, PlantedLinksAreNeverWrittenAndTheLoadedLinkStays) {
  // Another user's links under the old fixed names of the work and format
  // files; the data file itself is reached through a link, private to us.
  ShellFixture f;
  const std::string secret = f.File("secret");
  std::ofstream(secret) << "secret";
  // Links under the work and format file names point to "secret".
  std::filesystem::create_symlink(secret, f.File(kWorkFileName));
  std::filesystem::create_symlink(secret, f.File(kFormatFileName));
  std::filesystem::create_directory(f.File("real"));
  const std::string real = qx::testing::WriteDataFile(f.File("real/A.DAT"), LinePairs(3));
  std::filesystem::permissions(real, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::filesystem::create_symlink(real, f.File("A.DAT"));
  f.Load(f.File("A.DAT"));
  f.Key(key::Del);
  f.Run();
  f.app->shut_down();
  // "secret" is unchanged, so neither link was written through.
  EXPECT_EQ(qx::testing::ReadText(secret), "secret");
  // A.DAT is still a link, so the result went into the file it points to, with that file's
  // permissions kept.
  EXPECT_TRUE(std::filesystem::is_symlink(f.File("A.DAT")));
  EXPECT_TRUE(std::filesystem::is_symlink(f.File(kWorkFileName)));
  EXPECT_EQ(ReadPairs(real).size(), 2u);
  EXPECT_EQ(std::filesystem::status(real).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // No work file is left anywhere.
  for (const auto& e : std::filesystem::directory_iterator(f.dir.path()))
    EXPECT_FALSE(e.path().filename().string().starts_with("qx5$$-")) << e.path();
}

TEST(PairCommands, ModifyOnAnEmptyFileDoesNothing) {
  ShellFixture f;
  f.Key(key::Alt(key::F1));
  f.Type(f.File("E.DAT"));
  f.Key(key::Enter);
  f.Key(key::Esc);
  f.Key(key::Enter);
  // On an empty list, Enter opens no Change Pair dialog and Del leaves the file empty.
  f.Expect([&] { EXPECT_FALSE(f.Shows("Change Pair:")); });
  f.Key(key::Del);
  f.Run();
  EXPECT_EQ(qx::testing::ReadText(f.File("E.DAT")), "");
}

}  // namespace
}  // namespace shell
