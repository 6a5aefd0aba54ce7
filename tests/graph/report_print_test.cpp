// The keys that leave files behind, P (the report in the current
// directory) and E (the screen on the printer), and the files that fail
// inside an action: the user is told on the text screen and the viewer
// goes on.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fit/fit_results.h"
#include "graph/key_loop.h"
#include "graph/panel_keys.h"
#include "graph/plot_render.h"
#include "graph/view_mapping.h"
#include "panel_screen.h"
#include "plot_fixture.h"
#include "sys/program_dir.h"

namespace graph {
namespace {

using gfx::CharKey;
namespace keys = gfx::keys;
using qx::testing::ReadText;
using testing::PanelScreen;
using testing::Shot;

// The pairs behind five.dat; their extremes, x from 1 to 5 and y from 3 to 10.5, are the ranges
// the constructor puts in the session.
std::vector<qx::DataPair> FivePairs() { return {{1, 3}, {2, 5.5L}, {3, 7}, {4, 9}, {5, 10.5L}}; }

// Runs in a directory of its own, as the user's current directory.
class FileKeys : public ::testing::Test {
 public:
  qx::FitSession session;  // this test's own fitting results
  // The starting directory is saved before anything else, because the last step moves the process
  // into dir/work, where P must put its numbered reports.
  FileKeys() : cwd_(std::filesystem::current_path()) {
    testing::SetResults(session, qx::FitOf(1), 1, 2);
    session.XMin = 1;
    session.XMax = 5;
    session.YMin = 3;
    session.YMax = 10.5L;
    // The data file stays in dir, outside the current directory, so the PRN files counted in work
    // are the only files there.
    data_file = qx::testing::WriteDataFile(dir.File("five.dat"), FivePairs());
    std::filesystem::create_directory(dir.path() / "work");
    std::filesystem::current_path(dir.path() / "work");
  }
  // Restores the saved directory so the tests after this one do not run inside the temporary one.
  ~FileKeys() override { std::filesystem::current_path(cwd_); }

  // Runs one action on a new PanelScreen fed with `groups` and checks that the action leaves the
  // screen in graph mode. It returns the screen so the caller can read the pictures it kept.
  std::unique_ptr<PanelScreen> Press(const ViewerAction& action, qx::FitId fit,
                                     std::vector<std::vector<gfx::KeyCode>> groups = {}) {
    auto ps = std::make_unique<PanelScreen>(std::move(groups));
    // The context is built from the fixture's members at each call, so the action sees a data_file
    // or current directory that a case changed beforehand.
    ViewerContext ctx{session, *ps->screen, view, fit, data_file};
    action(ctx);
    EXPECT_TRUE(ps->screen->InGraphMode());
    return ps;
  }
  std::string Work(const std::string& name) const { return (dir.path() / "work" / name).string(); }

  qx::testing::TempDir dir;
  std::string data_file;
  GraphView view;
  ViewerHooks hooks = DefaultViewerHooks();

 private:
  std::filesystem::path cwd_;
};

// The search resumes one character after each hit, so overlapping hits count: "aaa" holds "aa"
// twice.
std::size_t CountOf(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// 1.PRN already exists, so the report must skip it and take 2.PRN, and a second P then takes
// 3.PRN.
TEST_F(FileKeys, ReportGoesToTheFirstFreeNumberOfTheCurrentDirectory) {
  std::ofstream(Work("1.PRN")) << "kept";
  const auto ps = Press(hooks.report, qx::FitOf(1));
  EXPECT_TRUE(ps->shots.empty()) << "no message when the report is complete";
  EXPECT_EQ(ReadText(Work("1.PRN")), "kept");
  const std::string report = ReadText(Work("2.PRN"));
  // The title line is followed by an empty line: 20 characters plus two CRLF make the 24, and
  // every line ends in CRLF.
  EXPECT_EQ(report.substr(0, 24), "Linear       Y=A+B*X\r\n\r\n");
  EXPECT_EQ(report.substr(24, 4), "A : ");
  EXPECT_NE(report.find("\r\n            X                      Y                       Y'\r\n"), std::string::npos);
  // Title, A/B, statistics, heading, pairs, end; then the refinement:
  // outcome, A/B with their intervals, four figure lines, the correlation
  // matrix with its two headings, end.
  EXPECT_EQ(CountOf(report, "\r\n"), 2u + 2 + 3 + 2 + 5 + 2 + 1 + 4 + 4 + 4 + 1);
  // Three CRLF in a row mean the refinement starts after two empty lines.
  EXPECT_NE(report.find("\r\n\r\n\r\nLEAST SQUARES IN Y: converged in "), std::string::npos);
  EXPECT_EQ(report.substr(report.size() - 4), "\r\n\r\n");
  Press(hooks.report, qx::FitOf(1));
  EXPECT_TRUE(std::filesystem::exists(Work("3.PRN")));
}

// One failing case: set_up spoils the fixture, and action picks a member of the fixture's hooks.
// title is the text expected at column 3, row 3 of the message page.
struct Failure {
  const char* name;
  void (*set_up)(FileKeys&);
  ViewerAction ViewerHooks::*action;
  qx::FitId fit;
  const char* title;
};

TEST_F(FileKeys, FailingFilesAreShownAndTheViewerGoesOn) {
  const auto missing_data = [](FileKeys& t) { t.data_file = t.dir.File("gone.dat"); };
  // The current directory is deleted after the process enters it, so the report has nowhere to be
  // written.
  const auto no_directory = [](FileKeys& t) {
    std::filesystem::create_directory(t.dir.path() / "gone");
    std::filesystem::current_path(t.dir.path() / "gone");
    std::filesystem::remove(t.dir.path() / "gone");
  };
  const Failure cases[] = {
      {"comparison without data", missing_data, &ViewerHooks::data_comparison, qx::FitOf(1), "CANNOT READ THE DATA FILE"},
      {"moments without data", missing_data, &ViewerHooks::moments, qx::FitOf(1), "CANNOT READ THE DATA FILE"},
      {"polynomial statistics without data", missing_data, &ViewerHooks::poly_stats, qx::FitOf(9), "CANNOT READ THE DATA FILE"},
      {"report without data", missing_data, &ViewerHooks::report, qx::FitOf(1), "THE REPORT HAS NO DATA TABLE"},
      {"report in a removed directory", no_directory, &ViewerHooks::report, qx::FitOf(1), "CANNOT WRITE THE REPORT"},
  };
  for (const Failure& c : cases) {
    FileKeys& self = *this;
    c.set_up(self);
    // The single x answers the message's wait for a key.
    const auto ps = Press(hooks.*c.action, c.fit, {{CharKey('x')}});
    ASSERT_EQ(ps->shots.size(), 1u) << c.name;
    const Shot& s = ps->shots[0];
    // The one picture is taken in text mode: the message replaces the plot.
    EXPECT_FALSE(s.graphics) << c.name;
    EXPECT_EQ(s.Text(3, 3), c.title) << c.name;
    EXPECT_EQ(s.Row(20, 32).substr(0, 18), "Press any key ... ") << c.name;
    EXPECT_FALSE(view.PolyStatsReady) << c.name;
    // The unary plus turns the capture-free lambda into a function pointer so it can be compared
    // with set_up.
    if (c.set_up == +missing_data) {
      EXPECT_TRUE(s.Shows("gone.dat")) << c.name;
    }
    // Back for the next case.
    data_file = dir.File("five.dat");
    std::filesystem::current_path(dir.path() / "work");
  }
  // Only the report without data ran in work, so 1.PRN is its file. It keeps its title although
  // the data table is missing.
  EXPECT_EQ(ReadText(Work("1.PRN")).substr(0, 20), "Linear       Y=A+B*X");
}

// C on a polynomial whose statistics cannot be computed shows the message and no coefficient page,
// yet the key still counts as handled.
TEST_F(FileKeys, WithoutItsStatisticsThePolynomialShowsNoCoefficients) {
  testing::SetResults(session, qx::kPolynomialFit, 0, 0);
  data_file = dir.File("gone.dat");
  auto ps = std::make_unique<PanelScreen>(testing::TestScreen::Typed({CharKey('x')}));
  ViewerContext ctx{session, *ps->screen, view, qx::kPolynomialFit, data_file};
  EXPECT_EQ(HandleKey(ctx, hooks, CharKey('c')), KeyOutcome::Handled);
  ASSERT_EQ(ps->shots.size(), 1u);  // the message only
  EXPECT_TRUE(ps->shots[0].Shows("CANNOT READ THE DATA FILE"));
  EXPECT_FALSE(view.PolyStatsReady);
}

// Printing: the printer's device files and PRNCFG.CFG live in the test's
// directory.
class Printing : public FileKeys {
 protected:
  Printing() {
    // Both named printer outputs become files in dir, lpt1.out and lpt2.out. The program directory
    // points there too, so PRNCFG.CFG is read and created beside them.
    for (int n = 1; n <= 2; ++n) view.Printers.named.at(n - 1) = dir.File("lpt" + std::to_string(n) + ".out");
    sys::SetProgramDirForTesting(dir.path().string());
    view.Settings.MarkStyle = 2;
  }
  void SetPrinter(std::vector<unsigned char> config) { qx::testing::WriteBytes(dir.File("PRNCFG.CFG"), config); }
  std::string Printed(int lpt) const { return ReadText(dir.File("lpt" + std::to_string(lpt) + ".out")); }
};

// The hint's rectangle in screen pixels: columns 259 to 390 of the bottom rows, 469 to 479.
constexpr int kHintLeft = 639 / 2 - 60, kHintRight = 639 - 249, kHintTop = 479 - 10, kHintBottom = 479;

// The dots of an Epson stream of a 640 x 480 screen, as pixels.
bool EpsonDot(const std::string& stream, int x, int y) {
  // Strips of 8 columns are counted from the right edge: x = 639 is in strip 0, whose left column
  // x0 is 632, and x = 0 is in strip 79 with x0 = 0.
  const int strip = (639 - x) / 8;
  const int x0 = 632 - 8 * strip;
  // Each strip takes 487 bytes after the 3-byte start: 5 come before its data, then one byte per
  // screen row, then 2 at its end. Bit x - x0 of byte y is the pixel.
  const unsigned char b = static_cast<unsigned char>(stream[static_cast<std::size_t>(3 + strip * 487 + 5 + y)]);
  return (b >> (x - x0)) & 1;
}

TEST_F(Printing, EpsonPrintsThePlotWithoutTheHotkeyHint) {
  auto ps = std::make_unique<PanelScreen>(std::vector<std::vector<gfx::KeyCode>>{});
  ViewerContext ctx{session, *ps->screen, view, qx::FitOf(1), data_file};
  DrawContext dc{session, *ps->screen, view, qx::FitOf(1)};
  ResetView(view, CurrentDataRanges(session));
  Redraw(dc, data_file);
  const gfx::Surface& pixels = ps->screen->Graphics().Pixels();
  // The hint must be on the screen first, or its absence from the printout would prove nothing.
  int hint = 0;
  for (int y = kHintTop; y <= kHintBottom; ++y)
    for (int x = kHintLeft; x <= kHintRight; ++x) hint += pixels.At(x, y) != 0;
  ASSERT_GT(hint, 50) << "the redraw shows the hint";

  PrintGraph(ctx);
  // A missing choice is created: Epson on LPT1.
  EXPECT_EQ(ReadText(dir.File("PRNCFG.CFG")), std::string(4, '\0'));
  const std::string out = Printed(1);
  // 640 columns make 80 strips: 3 + 80 × 487 = 38963 bytes.
  ASSERT_EQ(out.size(), 3u + 80 * (5 + 480 + 2));
  EXPECT_EQ(out.substr(0, 8), std::string("\x1B\x33\x18\x1B\x2A\x00\xE0\x01", 8));
  EXPECT_EQ(out.substr(out.size() - 2), "\r\n");
  int mismatches = 0, dots = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const bool in_hint = x >= kHintLeft && x <= kHintRight && y >= kHintTop && y <= kHintBottom;
      // Every non-zero pixel outside the hint should be a dot, and no pixel inside the hint should
      // be.
      const bool expected = !in_hint && pixels.At(x, y) != 0;
      mismatches += EpsonDot(out, x, y) != expected;
      dots += expected;
    }
  EXPECT_EQ(mismatches, 0);
  // A floor on the dot count keeps the comparison from passing on an empty picture.
  EXPECT_GT(dots, 1000);
}

TEST_F(Printing, LaserJetThroughTheViewerEndsWithAFormFeedWithOrWithoutEsc) {
  SetPrinter({1, 0, 1, 0});  // LaserJet on LPT2
  struct Case {
    const char* name;
    std::vector<std::vector<gfx::KeyCode>> keys;
    std::size_t rows;
  };
  // In the second case the Esc waits in the type-ahead buffer behind e, so printing stops before
  // any row. Both cases still begin with the same command and end with a form feed.
  const Case cases[] = {
      {"whole page", {{CharKey('e')}, {keys::Esc}}, 640},
      {"Esc waiting stops it at once", {{CharKey('e'), keys::Esc}, {keys::Esc}}, 0},
  };
  for (const Case& c : cases) {
    // The output is removed before each case so the checks read only this case's output.
    std::filesystem::remove(dir.File("lpt2.out"));
    PanelScreen ps(c.keys);
    ViewerContext ctx{session, *ps.screen, view, qx::FitOf(1), data_file};
    RunViewer(ctx, hooks);
    const std::string out = Printed(2);
    ASSERT_FALSE(out.empty()) << c.name;
    EXPECT_EQ(out.substr(0, 7), "\x1B*t150R") << c.name;
    EXPECT_EQ(CountOf(out, "\x1B*r0A"), c.rows) << c.name;
    EXPECT_EQ(CountOf(out, "\x1B*b122W"), c.rows) << c.name;
    EXPECT_EQ(out.back(), '\x0C') << c.name;
    EXPECT_EQ(ps.shots.size(), 2u) << c.name << ": the plot before and after, no page";
    EXPECT_TRUE(Printed(1).empty());
  }
}

TEST_F(Printing, PrinterTroubleIsSilentButAnUnreadableChoiceIsShown) {
  struct Case {
    const char* name;
    std::vector<unsigned char> config;  // empty: none
    const char* lpt1;                   // where LPT1 goes
    bool message;
  };
  const Case cases[] = {
      {"no printer device", {0, 0, 0, 0}, "/nonexistent-dir/lpt1", false},
      {"damaged choice", {1, 0}, nullptr, true},
      {"choice is a directory", {}, nullptr, true},
  };
  for (const Case& c : cases) {
    // remove_all clears whatever the last case left under that name, whether a file or a
    // directory.
    std::filesystem::remove_all(dir.File("PRNCFG.CFG"));
    if (!c.config.empty()) SetPrinter(c.config);
    if (std::string(c.name) == "choice is a directory") std::filesystem::create_directory(dir.File("PRNCFG.CFG"));
    // The redirection stays in place for the later cases, because the view belongs to the fixture.
    if (c.lpt1) view.Printers.named[0] = c.lpt1;
    const auto ps = Press(hooks.print, qx::FitOf(1), {{CharKey('x')}});
    EXPECT_EQ(ps->shots.size(), c.message ? 1u : 0u) << c.name;
    if (c.message) {
      EXPECT_EQ(ps->shots.at(0).Text(3, 3), "CANNOT READ THE PRINTER SETTINGS") << c.name;
      EXPECT_TRUE(ps->shots.at(0).Shows("PRNCFG.CFG")) << c.name;
    }
    EXPECT_TRUE(Printed(1).empty()) << c.name;
    EXPECT_TRUE(Printed(2).empty()) << c.name;
  }
}

}  // namespace
}  // namespace graph
