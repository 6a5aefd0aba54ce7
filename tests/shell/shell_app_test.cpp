// The application: menus, enabling, hints, help, gadgets, start-up and
// shut-down.
#include "shell/shell_app.h"

#include <gtest/gtest.h>

#include "analysis/rankings.h"
#include "analysis/refine.h"
#include "fit/solve_review.h"
#include "shell/commands.h"
#include "shell/data_window.h"
#include "shell_fixture.h"
#include "tui/help.h"

namespace shell {
namespace {

using testing::LinePairs;
using testing::ShellFixture;
namespace key = tui::key;

// Checks the first screen: the menu bar's first 30 columns, the status line on row 24 and the
// clock, which passes with either an AM or a PM marker so the test does not depend on the time of
// day.
TEST(ShellApp, MenuBarStatusLineAndGadgets) {
  ShellFixture f;
  f.Expect([&] {
    EXPECT_EQ(f.hb.row(0).substr(0, 30), "  File  Data  Fits  Help  Exit");
    EXPECT_EQ(f.hb.row(24).substr(0, 27), " F2 Load  F3 Save  F4 Fits ");
    // The clock: "hh:mm AM" in the last ten columns of the menu bar.
    const std::string clock = f.hb.row(0).substr(70);
    EXPECT_TRUE(clock.find(" AM") != std::string::npos || clock.find(" PM") != std::string::npos) << clock;
  });
  f.Run();
}

TEST(ShellApp, FileCommandsAreDimmedWithoutAFile) {
  ShellFixture f;
  f.Expect([&] {
    // With no file loaded, every File and every Fits command is off, while the six listed commands
    // that need no open file stay on.
    for (int c : kFileCommands) EXPECT_FALSE(f.app->command_enabled(c)) << c;
    for (int c : kFitsCommands) EXPECT_FALSE(f.app->command_enabled(c)) << c;
    for (int c : {kCmdImportText, kCmdCreate, kCmdLoad, kCmdLoadAndFit, kCmdViewText, kCmdQuit})
      EXPECT_TRUE(f.app->command_enabled(c)) << c;
  });
  // Their keys do nothing.
  f.Key(key::F4);
  // None of these keys may open a dialog; the check below looks for neither "Need at least" nor
  // the "Add Pair:" prompt.
  f.Key(key::Ins);
  f.Key(key::Del);
  f.Key(key::Enter);
  f.Key(key::F3);
  f.Expect([&] {
    EXPECT_FALSE(f.Shows("Need at least"));
    EXPECT_FALSE(f.Shows("Add Pair:"));
  });
  // The Data menu shows them dimmed; Import Text is not.
  f.Key(key::Alt('d'));
  f.Expect([&] {
    const tui::Point add = f.hb.find("Add Pair");
    const tui::Point import = f.hb.find("Import Text");
    ASSERT_GE(add.x, 0);
    ASSERT_GE(import.x, 0);
    // Dimming shows as a different screen attribute on a character inside each label.
    EXPECT_NE(f.hb.attr_at(add.x + 1, add.y), f.hb.attr_at(import.x + 1, import.y));
  });
  f.Key(key::Esc);
  // A three-pair file turns on every File command, but the Fits commands stay off.
  f.Load(qx::testing::WriteDataFile(f.File("A.DAT"), LinePairs(3)));
  f.Expect([&] {
    for (int c : kFileCommands) EXPECT_TRUE(f.app->command_enabled(c)) << c;
    for (int c : kFitsCommands) EXPECT_FALSE(f.app->command_enabled(c)) << c;
  });
  f.Run();
}

TEST(ShellApp, MenuHintsFollowTheHighlightedItem) {
  ShellFixture f;
  // The hint on the status line follows the highlight: Down moves from the File menu's first item
  // to its second, and Alt-I opens another menu whose first hint is checked.
  f.Key(key::Alt('f'));
  f.Expect([&] { EXPECT_TRUE(f.Shows("Create and edit a new data file")); });
  f.Key(key::Down);
  f.Expect([&] { EXPECT_TRUE(f.Shows("Load an existing Data File")); });
  f.Key(key::Esc);
  f.Key(key::Alt('i'));
  f.Expect([&] { EXPECT_TRUE(f.Shows("Perform fits on data and allow viewing")); });
  f.Key(key::Esc);
  f.Run();
}

TEST(ShellApp, EveryHelpContextHasATopic) {
  // Loads the built help file without a shell and requires, for each context the program can ask
  // for, a topic of at least four lines whose links all resolve.
  const auto file = tui::HelpFile::Load(std::string(QX_BIN_DIR) + "/" + kHelpFileName);
  ASSERT_TRUE(file) << "the build puts the help file beside the program";
  for (int context : kAllHelpContexts) {
    const tui::HelpTopic* topic = file->find(context);
    ASSERT_NE(topic, nullptr) << context;
    EXPECT_GE(topic->lines.size(), 4u) << context;
    for (const tui::HelpLink& link : topic->links) EXPECT_NE(file->find(link.target), nullptr) << context;
  }
}

TEST(ShellApp, F1ExplainsWhereTheUserIs) {
  ShellFixture f;
  f.Load(qx::testing::WriteDataFile(f.File("A.DAT"), LinePairs(3)));
  // F1 gives the topic of the view in front: the data window first, then, after Ins opens the
  // add-pair dialog, that dialog's topic. A second F1 while help is open must not open more help,
  // so one Esc closes it.
  f.Key(key::F1);
  f.Expect([&] { EXPECT_TRUE(f.Shows("The data window")); });
  f.Key(key::F1);  // while help is open: nothing more
  f.Key(key::Esc);
  f.Expect([&] { EXPECT_FALSE(f.Shows("The data window")); });
  f.Key(key::Ins);
  f.Key(key::F1);
  f.Expect([&] { EXPECT_TRUE(f.Shows("Appends a pair")); });
  f.Key(key::Esc);
  f.Key(key::Esc);
  f.Run();
}

TEST(ShellApp, HelpWithNothingInFrontOpensTheOverview) {
  ShellFixture f;
  // With no window open, F1 and the Help menu's first item both give the overview topic, not the
  // no-help text.
  f.Key(key::F1);  // on the empty desktop
  f.Expect([&] {
    EXPECT_TRUE(f.Shows("Where to start:"));
    EXPECT_FALSE(f.Shows(tui::kNoHelpText));
  });
  f.Key(key::Esc);
  f.Key(key::Alt('h'));  // Help ▸ Help
  f.Key(key::Enter);
  f.Expect([&] { EXPECT_TRUE(f.Shows("Where to start:")); });
  f.Key(key::Esc);
  f.Run();
}

TEST(ShellApp, HelpFromAnOpenMenuIsDrawnAboveTheMenu) {
  ShellFixture f;
  f.Key(key::Alt('f'));
  f.Expect([&] { ASSERT_TRUE(f.Shows("Load&Fit")); });
  // The double vertical frame character just left of the help text shows the help window lies over
  // the menu box, and the menu's "Alt-Q" entry is hidden under it; after Esc the entry shows
  // again, so help did not close the menu.
  f.Key(key::F1);
  f.Expect([&] {
    // The help window (50 x 18, centred on the desktop) covers the right part
    // of the File menu's box: its frame and text lie over the box.
    EXPECT_TRUE(f.Shows("Creates a new, empty data file"));
    const tui::Point frame = f.hb.find("Creates a new");
    ASSERT_GE(frame.x, 1);
    const std::u32string row = tui::FromUtf8(f.hb.row(frame.y));
    EXPECT_EQ(row.substr(frame.x - 1, 1), U"║") << f.hb.row(frame.y);
    EXPECT_FALSE(f.Shows("Alt-Q")) << f.hb.text();
  });
  f.Key(key::Esc);
  f.Expect([&] { EXPECT_TRUE(f.Shows("Alt-Q")); });  // the menu is still open
  f.Key(key::Esc);
  f.Run();
}

TEST(ShellApp, MissingHelpFileIsReported) {
  // A program directory that does not exist makes F1 report the failed open with the full help
  // path and the system's error text.
  const std::string dir = std::filesystem::temp_directory_path().string() + "/no-such-qx515-dir/";
  ShellFixture f(dir);
  f.Key(key::F1);
  f.Expect([&] {
    EXPECT_TRUE(f.Says("Could not open help file " + dir + kHelpFileName + ": No such file or directory."))
        << f.MessageText();
  });
  f.Key(key::Enter);
  f.Run();
}

TEST(ShellApp, StartUpWarningsHaveTheirHelp) {
  // A program directory with the help file but without the converter.
  qx::testing::TempDir program;
  std::filesystem::copy_file(std::string(QX_BIN_DIR) + "/" + kHelpFileName, program.File(kHelpFileName));
  ShellFixture f(program.path().string());
  // All keys and checks are queued before start_up, so they are waiting when start-up shows the
  // converter warning; F1 in front of it shows its topic, and after Esc the warning is still
  // shown, naming the searched directory with a trailing slash.
  f.Key(key::F1);
  f.Expect([&] {
    EXPECT_TRUE(f.Shows("qx515-convert not found"));
    EXPECT_TRUE(f.Shows("qx515-convert is not beside"));
  });
  f.Key(key::Esc);
  // The warning names the converter and where it was looked for.
  const std::string warning = "qx515-convert not found in " + program.path().string() + "/";
  f.Expect([&] { EXPECT_EQ(f.MessageText(), warning); });
  f.Key(key::Enter);
  f.Expect([&] { EXPECT_FALSE(f.Says(warning)); });
  f.Command(kCmdQuit);
  f.app->start_up({});
  f.Run();
}

TEST(ShellApp, CommandLineFileIsLoadedFittedAndListed) {
  ShellFixture f;
  qx::CommandLine cl;
  // A file named on the command line is loaded, fitted and listed during start-up; FitsDone
  // afterwards confirms the fits ran.
  cl.DataFileName = qx::testing::WriteDataFile(f.File("A.DAT"), LinePairs(10));
  // The converter warning may come first, depending on the build.
  f.hb.on_empty = nullptr;
  f.Expect([&] {
    // The warning is dismissed only when this build shows it, so the test passes with or without
    // the converter.
    if (f.Shows("qx515-convert not found")) f.hb.push_key(key::Enter);
  });
  f.Expect([&] { EXPECT_TRUE(f.Says("          Fits Complete")); });
  f.Key(key::Enter);
  f.Expect([&] { EXPECT_TRUE(f.Shows("Select Fit")); });
  f.Key(key::Esc);
  f.app->start_up(cl);
  f.Run();
  EXPECT_TRUE(f.state.session.FitsDone);
}

// Keys typed ahead follow one another with no idle pass between them: the
// commands a loaded file enables must be on before the first idle pass.
TEST(ShellApp, KeysTypedAheadAfterStartUpFindTheFileCommandsEnabled) {
  ShellFixture f;
  f.hb.idle_between_events = false;
  qx::CommandLine cl;
  cl.DataFileName = qx::testing::WriteDataFile(f.File("A.DAT"), LinePairs(10));
  f.Expect([&] {
    if (f.Shows("qx515-convert not found")) f.hb.push_key(key::Enter);
  });
  f.Key(key::Enter);  // Fits Complete
  f.Key(key::Esc);    // Select Fit
  // Ins arrives right after start-up with no idle pass; "Add Pair:" appears only if the command
  // was already enabled.
  f.Key(key::Ins);
  f.Expect([&] { EXPECT_TRUE(f.Shows("Add Pair:")); });
  f.Key(key::Esc);
  f.app->start_up(cl);
  f.Run();
}

TEST(ShellApp, ViewModeShowsTheGraphAndQuits) {
  ShellFixture f;
  qx::CommandLine cl;
  cl.ViewMode = true;
  cl.FitNumber = 1;
  cl.DataFileName = qx::testing::WriteDataFile(f.File("A.DAT"), LinePairs(10));
  f.Expect([&] {
    if (f.Shows("qx515-convert not found")) f.hb.push_key(key::Enter);
  });
  // FitNumber 1 must show the Linear fit's graph at once, during start_up; run() must then end on
  // the queued quit, and an empty queue counts as a failure.
  f.app->start_up(cl);
  // No "Fits Complete" was asked for; the quit is queued.
  EXPECT_EQ(f.graphs_shown, std::vector<qx::FitId>{qx::FitId::Linear});
  f.hb.on_empty = [](tui::HeadlessBackend&) -> bool { ADD_FAILURE() << "the shell did not quit"; return false; };
  f.app->run();
}

TEST(ShellApp, GraphFailureIsShownAndTheShellGoesOn) {
  ShellFixture f;
  f.graph_failure = "No display for the graph";
  f.Load(qx::testing::WriteDataFile(f.File("A.DAT"), LinePairs(10)));
  f.Key(key::F4);
  f.Key(key::Enter);
  f.Command(kCmdViewFits);
  f.Key(key::Enter);
  f.Expect([&] { EXPECT_TRUE(f.Says("No display for the graph")); });
  f.Key(key::Enter);
  f.Expect([&] { EXPECT_TRUE(f.Shows("Select Fit")); });
  f.Key(key::Esc);
  f.Run();
}

TEST(ShellApp, FitListSaysUnderTheListHowTheFocusedFitWasAnswered) {
  // A parabola at x = 1000 + t: the plain quadratic solve loses its digits.
  std::vector<qx::DataPair> pairs;
  // x runs from 1000 to 1001 in steps of 0.1 with y = 1 + 2t + 3t² for t = x - 1000; at i = 5 the
  // pair is (1000.5, 2.75).
  for (int i = 0; i <= 10; ++i) {
    const long double t = i / 10.0L;
    pairs.push_back({1000 + t, 1 + 2 * t + 3 * t * t});
  }
  ShellFixture f;
  f.Load(qx::testing::WriteDataFile(f.File("A.DAT"), pairs));
  f.Key(key::F4);
  f.Key(key::Enter);
  f.Command(kCmdViewFits);
  f.Expect([&] { EXPECT_FALSE(f.Shows("the plain solve")); });
  f.Key(key::Down);
  // The note appears only while the focus is on the row whose fit needed the conditioned solve and
  // disappears on the next row; the last assertions check the stored method of two fits.
  f.Expect([&] { EXPECT_TRUE(f.Shows("Centred x: the plain solve lost accuracy")); });
  f.Key(key::Down);
  f.Expect([&] { EXPECT_FALSE(f.Shows("the plain solve")); });
  f.Key(key::Esc);
  f.Run();
  ASSERT_EQ(f.state.session.FitSolveMethods[2], qx::SolveMethod::kConditioned);
  ASSERT_EQ(f.state.session.FitSolveMethods[3], qx::SolveMethod::kClassic);
}

TEST(ShellApp, RankingWindowShowsTheGraphOfTheChosenLine) {
  ShellFixture f;
  f.Load(qx::testing::WriteDataFile(f.File("A.DAT"), LinePairs(10)));
  f.Key(key::F4);
  f.Key(key::Enter);
  f.Command(kCmdBestStdErr);
  f.Expect([&] { EXPECT_TRUE(f.Shows("Best Standard Error")); });
  // Enter shows the graph of the highlighted line, which must be the best standard error fit, and
  // the ranking window stays open afterwards.
  f.Key(key::Enter);
  f.Expect([&] { EXPECT_TRUE(f.Shows("Best Standard Error")); });
  f.Key(key::Esc);
  f.Run();
  ASSERT_EQ(f.graphs_shown.size(), 1u);
  EXPECT_EQ(f.graphs_shown[0], f.state.session.BestStdErrFit);
}

TEST(ShellApp, AiccRankingRefinesTheFitsAndShowsTheChosenOne) {
  ShellFixture f;
  std::vector<qx::DataPair> pairs = LinePairs(10);
  // Offsets repeat every three pairs: +0.25 at indexes 0, 3, 6, 9 and -0.125 elsewhere, so pair 1,
  // (2, 5), becomes (2, 4.875).
  for (std::size_t i = 0; i < pairs.size(); ++i) pairs[i].y += (i % 3 == 0) ? 0.25L : -0.125L;
  const std::string file = qx::testing::WriteDataFile(f.File("A.DAT"), pairs);
  f.Load(file);
  f.Key(key::F4);
  f.Key(key::Enter);
  f.Command(kCmdBestAicc);
  f.Expect([&] { EXPECT_TRUE(f.Shows("Best AICc")); });
  f.Key(key::Enter);
  f.Key(key::Esc);
  f.Run();
  std::vector<qx::FitId> all;
  for (qx::FitId id = qx::kFirstFit; id <= qx::kLastFit; ++id) all.push_back(id);
  // The expected fit is found again by refining and ranking all fits from the same file; the first
  // item must be the one graphed.
  const std::vector<qx::RankingItem> ranked = qx::RankRefinedFits(qx::RefineClassicFits(f.state.session, file, all));
  ASSERT_FALSE(ranked.empty());
  ASSERT_EQ(f.graphs_shown.size(), 1u);
  EXPECT_EQ(f.graphs_shown[0], ranked.front().fit);
}

TEST(ShellApp, DosShellReportsAnErrorCode) {
  // A zero exit code gives no message and code 1 gives "Command line error", which Enter closes;
  // either way the backend is suspended once and the return prompt goes to standard output.
  for (int code : {0, 1}) {
    ShellFixture f;
    f.interpreter_code = code;
    f.Key(key::Alt('j'));
    f.Expect([&] { EXPECT_EQ(f.Says("Command line error"), code != 0); });
    if (code != 0) f.Key(key::Enter);
    ::testing::internal::CaptureStdout();
    f.Run();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Type EXIT to return...\n");
    EXPECT_EQ(f.hb.suspend_count(), 1);
  }
}

TEST(ShellApp, ShutDownRestoresTheDirectoryAndRemovesLeftovers) {
  ShellFixture f;
  // Work and format files in the start directory must be removed at shut-down, while a same-named
  // file in a subdirectory stays; moving into sub after start-up checks that shut_down returns to
  // the start directory.
  std::ofstream(f.File(kWorkFileName)) << "x";
  std::ofstream(f.File(kFormatFileName)) << "x";
  std::filesystem::create_directory(f.File("sub"));
  std::ofstream(f.File("sub/" + std::string(kWorkFileName))) << "x";
  f.Expect([&] { if (f.Shows("qx515-convert not found")) f.hb.push_key(key::Enter); });
  f.Command(kCmdQuit);
  f.app->start_up({});
  std::filesystem::current_path(f.File("sub"));
  f.Run();
  f.app->shut_down();
  EXPECT_EQ(std::filesystem::current_path(), f.dir.path());
  EXPECT_FALSE(std::filesystem::exists(f.File(kWorkFileName)));
  EXPECT_FALSE(std::filesystem::exists(f.File(kFormatFileName)));
  EXPECT_TRUE(std::filesystem::exists(f.File("sub/" + std::string(kWorkFileName))));
}

}  // namespace
}  // namespace shell
