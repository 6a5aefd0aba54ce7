// The hotkeys: what each does to the view, which keys redraw, and the hook
// points for the analyses.

#include <gtest/gtest.h>

#include <filesystem>

#include "fit/fit_results.h"
#include "graph/graph_config.h"
#include "graph/key_loop.h"
#include "support/temp_files.h"
#include "test_screen.h"

namespace graph {
namespace {

using gfx::CharKey;
namespace keys = gfx::keys;
using testing::TestScreen;

// Each test gets data ranges of 0..10 in x and 100..200 in y, a settings file in its own temporary
// directory, and fit 6 as the current fit. It also gets default hooks, under which the analysis
// keys are ignored.
class KeyLoop : public ::testing::Test {
 protected:
  qx::FitSession session;  // this test's own fitting results
  KeyLoop() {
    session.XMin = 0;
    session.XMax = 10;
    session.YMin = 100;
    session.YMax = 200;
    // The S key saves to this path, so a test's settings file stays inside its temporary
    // directory.
    view.ConfigFileName = dir.File(kGraphConfigName);
  }
  KeyOutcome Press(gfx::KeyCode k) { return HandleKey(ctx, hooks, k); }

  qx::testing::TempDir dir;
  TestScreen ts;
  GraphView view;
  std::string data_file = "unused.dat";
  ViewerContext ctx{session, ts.screen, view, qx::FitOf(6), data_file};
  ViewerHooks hooks;
};

TEST_F(KeyLoop, MarkStylesCycleBothWays) {
  std::vector<int> seen;
  // F3 steps MarkStyle from -1 up to 10 and then back to -1, so twelve presses end where they
  // began. AltF3 steps down, wrapping from -1 to 10 and from 0 to -1.
  for (int i = 0; i < 12; ++i) {
    seen.push_back(view.Settings.MarkStyle);
    EXPECT_EQ(Press(keys::F3), KeyOutcome::Handled);
  }
  EXPECT_EQ(seen, (std::vector<int>{-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(view.Settings.MarkStyle, -1);
  Press(keys::AltF3);
  EXPECT_EQ(view.Settings.MarkStyle, 10);
  view.Settings.MarkStyle = 0;
  Press(keys::AltF3);
  EXPECT_EQ(view.Settings.MarkStyle, -1);
}

TEST_F(KeyLoop, CurveColourNeverBecomesBlack) {
  // F9 steps the colour from 15 to 1, skipping 0.
  view.Settings.CurveColor = 15;
  Press(keys::F9);
  EXPECT_EQ(view.Settings.CurveColor, 1);
  Press(keys::F9);
  EXPECT_EQ(view.Settings.CurveColor, 2);
}

TEST_F(KeyLoop, LineWidthTogglesAndALoadedOddValueBecomesNormal) {
  // F6 swaps 3 and 1, and any other stored width, such as 0 or 7, becomes 1.
  const std::pair<int, int> cases[] = {{3, 1}, {1, 3}, {0, 1}, {7, 1}};
  for (auto [from, to] : cases) {
    view.Settings.LineThickness = static_cast<std::int16_t>(from);
    Press(keys::F6);
    EXPECT_EQ(view.Settings.LineThickness, to) << from;
  }
}

TEST_F(KeyLoop, TogglesFlipTheirSettingOnly) {
  struct Case {
    gfx::KeyCode key;
    bool GraphSettings::*field;
  };
  const Case cases[] = {
      {keys::AltF1, &GraphSettings::Grid},          {keys::F2, &GraphSettings::GridLabels},
      {keys::F4, &GraphSettings::ZoomBox},          {keys::F5, &GraphSettings::Titling},
      {keys::AltF6, &GraphSettings::DrawCurve},     {keys::F7, &GraphSettings::PoleMarking},
      {CharKey('q'), &GraphSettings::Residuals},    {CharKey('Q'), &GraphSettings::Residuals},
      {CharKey('/'), &GraphSettings::HalveXGrid},   {CharKey('?'), &GraphSettings::HalveYGrid},
      {0x352F, &GraphSettings::HalveXGrid},  // the grey keypad's / (its own scan code)
      {0xE02F, &GraphSettings::HalveXGrid},
  };
  // Each key is checked against a whole copy of the settings with only its own field flipped
  // through the member pointer, so a key that also changed another field would fail.
  for (const Case& c : cases) {
    const GraphSettings before = view.Settings;
    EXPECT_EQ(Press(c.key), KeyOutcome::Handled) << std::hex << c.key;
    GraphSettings expected = before;
    expected.*c.field = !(before.*c.field);
    EXPECT_EQ(view.Settings, expected) << std::hex << c.key;
  }
}

TEST_F(KeyLoop, UnknownKeysAndMissingAnalysesAreIgnored) {
  // Keys without a binding, and analysis keys whose hook is unset, return Ignored, while l is
  // handled even with no hooks.
  for (gfx::KeyCode k : {keys::Tab, keys::F11, keys::AltF2, keys::Home, CharKey('x'), CharKey('c'), CharKey('D'),
                         CharKey('v'), CharKey('p'), CharKey('m'), CharKey('e')})
    EXPECT_EQ(Press(k), KeyOutcome::Ignored) << std::hex << k;
  EXPECT_EQ(Press(CharKey('l')), KeyOutcome::Handled);
  EXPECT_EQ(Press(keys::Esc), KeyOutcome::Quit);
}

TEST_F(KeyLoop, AnalysesRunThroughTheirHooks) {
  std::string calls;
  auto record = [&](char c) { return [&calls, c](ViewerContext&) { calls += c; }; };
  hooks.coefficients = record('C');
  hooks.data_comparison = record('D');
  hooks.value_calculator = record('V');
  hooks.report = record('P');
  hooks.moments = record('M');
  hooks.print = record('E');
  hooks.refinement = record('F');
  hooks.poly_stats = [&](ViewerContext& c) {
    calls += 's';
    c.view.PolyStatsReady = true;
  };
  // Upper- and lower-case c, p and f call the same hooks, and poly_stats is never called for fit
  // 6.
  for (char k : std::string("cdvpmefCPF")) EXPECT_EQ(Press(CharKey(k)), KeyOutcome::Handled) << k;
  EXPECT_EQ(calls, "CDVPMEFCPF");  // no polynomial statistics for fit 6

  calls.clear();
  ctx.fit = qx::kPolynomialFit;
  // For the polynomial fit, poly_stats runs before f, the first key. The stub sets PolyStatsReady,
  // and no later key calls it again.
  for (char k : std::string("fpcP")) Press(CharKey(k));
  EXPECT_EQ(calls, "sFPCP");  // once per opening, before whichever comes first
}

TEST_F(KeyLoop, SaveWritesTheSettingsFile) {
  view.Settings.MarkStyle = 4;
  EXPECT_EQ(Press(CharKey('S')), KeyOutcome::Handled);
  ASSERT_EQ(std::filesystem::file_size(view.ConfigFileName), 15u);
  GraphSettings loaded;
  LoadGraphConfig(view.ConfigFileName, loaded);
  EXPECT_EQ(loaded, view.Settings);
}

TEST_F(KeyLoop, ResetAndEqualRangesComeFromTheData) {
  view.Left = 50;
  view.Right = 60;
  view.Zoom = 16;
  // r sets the ranges from the data. Here -1 and 210 lie a tenth of each range (10 and 100) beyond
  // the data's 0 and 200, and the zoom returns to 1. F8 also resets the zoom.
  Press(CharKey('r'));
  EXPECT_NEAR(view.Left, -1, 1e-15);
  EXPECT_NEAR(view.Top, 210, 1e-13);
  EXPECT_EQ(view.Zoom, 1);
  view.Zoom = 4;
  Press(keys::F8);
  EXPECT_NEAR(view.Left, -20, 1e-13);
  EXPECT_NEAR(view.Top, 220, 1e-13);
  EXPECT_EQ(view.Zoom, 1);
}

TEST_F(KeyLoop, ZoomKeysAreCaseSensitive) {
  Press(CharKey('r'));
  // z doubles the zoom from 1 to 2, and each Z then halves it, giving 0.5.
  Press(CharKey('z'));
  EXPECT_EQ(view.Zoom, 2);
  Press(CharKey('Z'));
  Press(CharKey('Z'));
  EXPECT_EQ(view.Zoom, 0.5L);
}

}  // namespace
}  // namespace graph
