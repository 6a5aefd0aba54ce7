// The file commands through the menus and keys, with their messages.
#include "shell/file_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "shell/commands.h"
#include "shell/data_window.h"
#include "shell/text_viewer.h"
#include "shell_fixture.h"
#include "tui/break_request.h"

namespace shell {
namespace {

using testing::LinePairs;
using testing::ReadPairs;
using testing::ShellFixture;
namespace key = tui::key;

// Cancelling the load dialog must leave both the file name and its window in place.
TEST(Load, CancelKeepsTheLoadedFile) {
  ShellFixture f;
  const std::string a = qx::testing::WriteDataFile(f.File("A.DAT"), LinePairs(3));
  f.Load(a);
  f.Key(key::F2);
  f.Key(key::Esc);
  f.Run();
  EXPECT_EQ(f.state.DataFileName, a);
  ASSERT_NE(f.state.window, nullptr);
}

// Each case first loads A.DAT and sets FitsDone by hand, so the test can check that a failed load
// changes no part of the session.
TEST(Load, FailuresSayWhichFileAndWhyAndKeepTheLoadedFile) {
  struct Case {
    const char* name;
    const char* message;
  };
  for (const Case c : {Case{"EMPTY.DAT", "Empty file "}, Case{"FIFO.DAT", "Unable to open file "},
                       Case{"NONE.DAT", "Unable to open file "}}) {
    ShellFixture f;
    const std::string a = qx::testing::WriteDataFile(f.File("A.DAT"), LinePairs(3));
    qx::testing::WriteBytes(f.File("EMPTY.DAT"), {});
    // A FIFO would block a plain read, so the loader must refuse it by its type rather than try to
    // open it for reading.
    ASSERT_EQ(::mkfifo(f.File("FIFO.DAT").c_str(), 0600), 0);
    f.Load(a);
    f.Expect([&] { f.state.session.FitsDone = true; });
    f.Load(f.File(c.name));
    f.Expect([&] {
      const std::string says = f.MessageText();
      // The message is the fixed prefix followed by the full path; for a missing file and a FIFO
      // the reason comes after it.
      EXPECT_TRUE(f.Says(c.message + f.File(c.name))) << says;
      if (std::string(c.name) == "NONE.DAT") {
        EXPECT_TRUE(f.Says(": No such file or directory")) << says;
      }
      if (std::string(c.name) == "FIFO.DAT") {
        EXPECT_TRUE(f.Says(": is a FIFO, not a regular file")) << says;
      }
    });
    f.Key(key::Enter);
    f.Run();
    EXPECT_EQ(f.state.DataFileName, a) << c.name;
    ASSERT_NE(f.state.window, nullptr) << c.name;
    ASSERT_NE(f.state.stream, nullptr) << c.name;
    // The stream still holds A.DAT's three pairs, so the failed file was never swapped in.
    EXPECT_EQ(f.state.stream->pair_count(), 3) << c.name;
    EXPECT_TRUE(f.state.session.FitsDone) << c.name;
  }
}

// Creating a file over an existing one warns first; Alt-k picks OK, and adding the pair (1, 2)
// then leaves exactly that one pair.
TEST(Create, OverwriteAsksWithTheFullNameThenAddsPairs) {
  ShellFixture f;
  const std::string a = qx::testing::WriteDataFile(f.File("A.DAT"), LinePairs(3));
  f.Key(key::Alt(key::F1));
  f.Type(a);
  f.Key(key::Enter);
  f.Expect([&] {
    EXPECT_TRUE(f.Says("exists, overwrite?"));
    EXPECT_TRUE(f.Shows("Warning"));
  });
  f.Key(key::Alt('k'));  // OK, which is not the default
  f.Expect([&] { EXPECT_TRUE(f.Shows("Add Pair:")); });
  f.Type("1");
  f.Key(key::Enter);
  f.Type("2");
  // The second Enter completes the add, and Esc then leaves the add loop that follows.
  f.Key(key::Enter, 2);
  f.Key(key::Esc);
  f.Run();
  const auto pairs = ReadPairs(a);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].y, 2.0L);
}

TEST(Create, CancelAtTheQuestionLeavesTheFile) {
  // Enter alone answers Cancel: the default must not empty the file.
  for (const tui::KeyCode answer : {key::Esc, key::Enter}) {
    ShellFixture f;
    const std::string a = qx::testing::WriteDataFile(f.File("A.DAT"), LinePairs(3));
    f.Key(key::Alt(key::F1));
    f.Type(a);
    f.Key(key::Enter);
    f.Key(answer);
    f.Run();
    EXPECT_EQ(ReadPairs(a).size(), 3u) << answer;
    // An empty name shows that no file was taken up when the question was cancelled.
    EXPECT_EQ(f.state.DataFileName, "");
  }
}

TEST(Create, FileThatCannotBeCreatedIsReported) {
  ShellFixture f;
  f.Key(key::Alt(key::F1));
  f.Type("/proc/QX515-NEW.DAT");  // a directory where no file can be made
  f.Key(key::Enter);
  // The error must be shown, and once it is dismissed the add loop must not start.
  f.Expect([&] { EXPECT_TRUE(f.Says("Unable to create file")); });
  f.Key(key::Enter);
  f.Expect([&] { EXPECT_FALSE(f.Shows("Add Pair:")); });
  f.Run();
  EXPECT_EQ(f.state.DataFileName, "");
  EXPECT_EQ(f.state.window, nullptr);
}

// Two pairs fall below the minimum of three, so no fit runs and FitsDone stays false.
TEST(PerformFits, NeedsThreePairs) {
  ShellFixture f;
  f.Load(qx::testing::WriteDataFile(f.File("A.DAT"), LinePairs(2)));
  f.Key(key::F4);
  f.Expect([&] { EXPECT_TRUE(f.Says("Need at least 3 data pairs to perform fits")); });
  f.Key(key::Enter);
  f.Run();
  EXPECT_FALSE(f.state.session.FitsDone);
}

TEST(PerformFits, ConstantXIsReportedAndAborts) {
  ShellFixture f;
  std::vector<qx::DataPair> pairs;
  // Five pairs all with x = 3 and y = 0..4 give no spread in x for any fit.
  for (int i = 0; i < 5; ++i) pairs.push_back({3, static_cast<long double>(i)});
  f.Load(qx::testing::WriteDataFile(f.File("A.DAT"), pairs));
  f.Key(key::F4);
  f.Expect([&] { EXPECT_TRUE(f.Says("X data is constant")); });
  f.Key(key::Enter);
  // The constant-x message comes first and the abort message second, each needing its own Enter;
  // the leading spaces are part of the text.
  f.Expect([&] { EXPECT_TRUE(f.Says("          Fits Aborted")); });
  f.Key(key::Enter);
  f.Run();
  EXPECT_FALSE(f.state.session.FitsDone);
  EXPECT_FALSE(f.app->command_enabled(kCmdViewFits));
}

// Before any fit the fit commands are disabled; completing the fits enables them.
TEST(PerformFits, CompletesAndEnablesTheFitCommands) {
  ShellFixture f;
  f.Load(qx::testing::WriteDataFile(f.File("A.DAT"), LinePairs(10)));
  f.Expect([&] { EXPECT_FALSE(f.app->command_enabled(kCmdBestStdErr)); });
  f.Key(key::F4);
  f.Expect([&] { EXPECT_TRUE(f.Says("          Fits Complete")); });
  f.Key(key::Enter);
  f.Expect([&] {
    EXPECT_TRUE(f.state.session.FitsDone);
    EXPECT_TRUE(f.app->command_enabled(kCmdViewFits));
    EXPECT_TRUE(f.app->command_enabled(kCmdBestCorrelation));
  });
  f.Key(key::Ins);
  f.Key(key::Esc);
  // Opening the add dialog and leaving it with Esc is enough to disable the fit commands again.
  f.Expect([&] { EXPECT_FALSE(f.app->command_enabled(kCmdViewFits)); });
  f.Run();
}

TEST(PerformFits, CtrlCAbortsALongRunWithItsProgressWindow) {
  ShellFixture f;
  // 200 pairs in blocks of 50: phase 1 shows its window.
  f.Load(qx::testing::WriteDataFile(f.File("A.DAT"), LinePairs(200)));
  std::vector<std::string> seen;
  // The hook runs after each fit block and records the progress window's text at that moment.
  f.state.services.after_fit_block = [&] {
    seen.push_back(f.MessageWindowText());
    if (seen.size() == 2) tui::RequestBreak();  // Ctrl-C during the second block
  };
  f.Key(key::F4);
  f.Expect([&] { EXPECT_TRUE(f.Says("          Fits Aborted")); });
  f.Key(key::Enter);
  f.Run();
  // Only two reports exist, so the break stopped phase 1 right after its second block.
  EXPECT_EQ(seen, (std::vector<std::string>{"Phase 1 of 2 25.0 %", "Phase 1 of 2 50.0 %"}));
  EXPECT_FALSE(f.Shows("Message:"));
  EXPECT_FALSE(f.state.session.FitsDone);
  // The abort must close the progress window and consume the break request, so that it does not
  // linger.
  EXPECT_FALSE(tui::BreakRequestPending());
}

// With 100 pairs each block is 50.0 % of phase 1; phase 1 must reach 100.0 %, and the last report
// must be the end of phase 2.
TEST(PerformFits, BothPhasesShowTheirProgress) {
  ShellFixture f;
  f.Load(qx::testing::WriteDataFile(f.File("A.DAT"), LinePairs(100)));
  std::vector<std::string> seen;
  f.state.services.after_fit_block = [&] { seen.push_back(f.MessageWindowText()); };
  f.Key(key::F4);
  f.Key(key::Enter);
  f.Run();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), "Phase 1 of 2 50.0 %");
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Phase 1 of 2 100.0 %"), seen.end());
  EXPECT_EQ(seen.back(), "Phase 2 of 2 100.0 %");
  EXPECT_TRUE(f.state.session.FitsDone);
}

TEST(PerformFits, StaleBreakRequestDoesNotAbortTheNextRun) {
  ShellFixture f;
  f.Load(qx::testing::WriteDataFile(f.File("A.DAT"), LinePairs(200)));
  // A break requested while nothing runs must be dropped by the next run instead of aborting it.
  f.Expect([] { tui::RequestBreak(); });  // Ctrl-C while nothing runs
  f.Key(key::F4);
  f.Expect([&] { EXPECT_TRUE(f.Says("          Fits Complete")); });
  f.Key(key::Enter);
  f.Run();
  EXPECT_TRUE(f.state.session.FitsDone);
}

// Load-and-fit fits a newly loaded file and then opens the fit list; Enter on its first entry, the
// linear fit, shows that graph and returns to the list.
TEST(LoadAndFit, FitsAndOpensTheFitListOnlyForANewFile) {
  ShellFixture f;
  const std::string a = qx::testing::WriteDataFile(f.File("A.DAT"), LinePairs(10));
  f.Key(key::Alt('q'));
  f.Type(a);
  f.Key(key::Enter);
  f.Expect([&] { EXPECT_TRUE(f.Says("          Fits Complete")); });
  f.Key(key::Enter);
  f.Expect([&] {
    EXPECT_TRUE(f.Shows("Select Fit"));
    EXPECT_TRUE(f.Shows("  Y=A+B*X"));
  });
  f.Key(key::Enter);  // Linear: its graph
  f.Expect([&] { EXPECT_TRUE(f.Shows("Select Fit")); });
  f.Key(key::Esc);
  // Naming the file that is already loaded reloads it without fitting, so no second graph can
  // appear.
  f.Key(key::Alt('q'));  // the same file again: loaded, not fitted
  f.Type(a);
  f.Key(key::Enter);
  f.Expect([&] {
    EXPECT_FALSE(f.Shows("Fits Complete"));
    EXPECT_FALSE(f.Shows("Select Fit"));
  });
  f.Run();
  // Exactly one graph, the linear fit, was shown in the whole run.
  EXPECT_EQ(f.graphs_shown, std::vector<qx::FitId>{qx::FitId::Linear});
}

// A file with two pairs is still loaded; only the fit step and the fit list are skipped.
TEST(LoadAndFit, TwoPairsAreLoadedButNotFitted) {
  ShellFixture f;
  f.Key(key::Alt('q'));
  f.Type(qx::testing::WriteDataFile(f.File("A.DAT"), LinePairs(2)));
  f.Key(key::Enter);
  f.Expect([&] { EXPECT_TRUE(f.Says("Need at least 3 data pairs to perform fits")); });
  f.Key(key::Enter);
  f.Expect([&] { EXPECT_FALSE(f.Shows("Select Fit")); });
  f.Run();
}

TEST(OutputText, WritesTheCopyBesideTheDataFile) {
  ShellFixture f;
  std::filesystem::create_directory(f.File("data"));
  f.Load(qx::testing::WriteDataFile(f.File("data/RUN1.DAT"), LinePairs(10)));
  f.Command(kCmdOutputText);
  f.Expect([&] { EXPECT_TRUE(f.Says("TextFile RUN1.OUT written")); });
  f.Key(key::Enter);
  f.Run();
  const std::string text = qx::testing::ReadText(f.File("data/RUN1.OUT"));
  // Each line is 47 characters plus CR LF, 49 bytes; for example, 10 pairs give 490.
  EXPECT_EQ(text.size(), 490u);
  EXPECT_EQ(text.substr(0, 49), " 1.00000000000000E+0000  3.00000000000000E+0000\r\n");
}

TEST(OutputText, TextFileThatCannotBeWrittenIsReported) {
  ShellFixture f;
  f.Load(qx::testing::WriteDataFile(f.File("RUN1.DAT"), LinePairs(3)));
  // A directory with the output's name makes the write fail.
  std::filesystem::create_directory(f.File("RUN1.OUT"));
  f.Command(kCmdOutputText);
  f.Expect([&] {
    EXPECT_TRUE(f.Says("Could not write the text copy:")) << f.MessageText();
    EXPECT_TRUE(f.Says(f.File("RUN1.OUT"))) << f.MessageText();
    EXPECT_FALSE(f.Shows("written"));
  });
  f.Key(key::Enter);
  f.Run();
}

TEST(ViewText, LongLinesAreCutAndScrollSideways) {
  ShellFixture f;
  const std::string path = f.File("notes.txt");
  // The second line is 300 characters: 250 a's, then 50 b's.
  std::ofstream(path) << "first line\n" << std::string(250, 'a') << std::string(50, 'b') << "\n";
  f.Key(key::Alt('v'));
  f.Type(path);
  f.Key(key::Enter);
  f.Expect([&] {
    EXPECT_TRUE(f.Shows("first line"));
    EXPECT_TRUE(f.Shows(path));
  });
  f.Key(key::End);
  f.Expect([&] {
    // After End, the visible text holds the a-to-b boundary but never six b's, so the line was cut
    // after 255 characters (250 a's and 5 b's).
    EXPECT_TRUE(f.Shows("aaaaabbbbb"));
    EXPECT_FALSE(f.Shows("bbbbbb"));
  });
  f.Key(key::Esc);
  f.Expect([&] { EXPECT_FALSE(f.Shows("first line")); });
  f.Run();
}

TEST(ViewText, ReadsRegularFilesOnlyAndStopsAtItsLimits) {
  qx::testing::TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
  for (const std::string& path : {dir.File("fifo"), std::string("/dev/zero")}) {
    std::string error;
    // A FIFO and /dev/zero must be refused from their type, before any read that might never end.
    EXPECT_FALSE(ReadTextLines(path, &error)) << path;  // refused at once, not read for ever
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  }
  {
    std::ofstream out(dir.File("many.txt"));
    for (std::size_t i = 0; i < kMaxTextLines + 5; ++i) out << "x\n";
    out << std::string(1 << 20, 'y');  // one endless line at the end
  }
  bool cut = false;
  // Reading stops after kMaxTextLines lines, and cut reports the dropped ones, including the long
  // last line.
  const auto lines = ReadTextLines(dir.File("many.txt"), nullptr, &cut);
  ASSERT_TRUE(lines);
  EXPECT_EQ(lines->size(), kMaxTextLines);
  EXPECT_TRUE(cut);
  std::ofstream(dir.File("one.txt")) << std::string(1 << 20, 'z') << "\nend";
  const auto one = ReadTextLines(dir.File("one.txt"), nullptr, &cut);
  ASSERT_TRUE(one);
  ASSERT_EQ(one->size(), 2u);
  // An overlong line is shortened to kMaxTextLine characters, the next line is still read, and cut
  // stays false because no line was dropped.
  EXPECT_EQ((*one)[0].size(), kMaxTextLine);
  EXPECT_EQ((*one)[1], "end");
  EXPECT_FALSE(cut);
}

TEST(ViewText, AFileThatCannotBeReadIsNamedWithTheReason) {
  ShellFixture f;
  f.Key(key::Alt('v'));
  f.Type(f.File("none.txt"));
  f.Key(key::Enter);
  // The message gives the full path and the system's reason, and ends with a period.
  f.Expect([&] { EXPECT_TRUE(f.Says("Cannot open file " + f.File("none.txt") + ": No such file or directory.")); });
  f.Key(key::Enter);
  f.Key(key::Esc);
  f.Run();
}

TEST(FileNames, NoSecondFileDifferingOnlyInCaseWithoutAsking) {
  ShellFixture f;
  const std::string a = qx::testing::WriteDataFile(f.File("run1.dat"), LinePairs(3));
  const std::string before = qx::testing::ReadText(a);
  // Create Run1.dat beside run1.dat: asked, and Cancel creates nothing.
  f.Key(key::Alt(key::F1));
  f.Type(f.File("Run1.dat"));
  f.Key(key::Enter);
  // Creating Run1.dat beside run1.dat must ask; Esc then creates nothing.
  f.Expect([&] { EXPECT_TRUE(f.Says("differs from it only in case")) << f.MessageText(); });
  f.Key(key::Esc);
  // Load "run1" finds run1.dat.
  f.Load("run1");
  f.Expect([&] { EXPECT_EQ(f.state.DataFileName, a); });
  // The text copy goes into an existing run1.out, not beside it.
  f.Expect([&] { std::ofstream(f.File("run1.out")) << "old"; });
  f.Command(kCmdOutputText);
  f.Key(key::Enter);
  f.Run();
  EXPECT_FALSE(std::filesystem::exists(f.File("Run1.dat")));
  EXPECT_EQ(qx::testing::ReadText(a), before);
  EXPECT_FALSE(std::filesystem::exists(f.File("run1.OUT")));
  // The existing run1.out is replaced by three 49-byte lines, and no run1.OUT is made beside it.
  EXPECT_EQ(qx::testing::ReadText(f.File("run1.out")).size(), 3u * 49);
}

TEST(ClearDesktop, ClosesTheFile) {
  ShellFixture f;
  f.Load(qx::testing::WriteDataFile(f.File("A.DAT"), LinePairs(3)));
  // F5 clears the desktop: the window is closed, the name is emptied and the pair commands are
  // disabled.
  f.Key(key::F5);
  f.Expect([&] { EXPECT_FALSE(f.app->command_enabled(kCmdAddPair)); });
  f.Run();
  EXPECT_EQ(f.state.window, nullptr);
  EXPECT_EQ(f.state.DataFileName, "");
}

}  // namespace
}  // namespace shell
