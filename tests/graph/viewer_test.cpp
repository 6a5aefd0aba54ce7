// The viewer as a whole: keys cutting a redraw short, opening and leaving
// through ShowGraph, the settings file across openings, and failures.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "data/data_file.h"
#include "graph/graph_config.h"
#include "graph/graph_viewer.h"
#include "graph/key_loop.h"
#include "plot_fixture.h"

namespace graph {
namespace {

using gfx::CharKey;
namespace keys = gfx::keys;
using testing::PairsOnCurve;
using testing::Range;
using testing::SetResults;
using testing::TestScreen;

constexpr int kRed = 4, kBrown = 6, kYellow = 14;

int Count(const gfx::Surface& s, int colour, int x1 = 0, int y1 = 0, int x2 = 639, int y2 = 479) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += s.At(x, y) == colour;
  return n;
}

class Viewer : public ::testing::Test {
 protected:
  qx::FitSession session;  // this test's own fitting results
  Viewer() {
    SetResults(session, qx::FitOf(1), 1, 1);
    session.XMin = 0;
    session.XMax = 10;
    session.YMin = 1;
    session.YMax = 11;
    data_file = qx::testing::WriteDataFile(dir.File("line.dat"), PairsOnCurve(session, qx::FitOf(1), Range(0, 10, 1), 0.5L));
  }

  // Runs the viewer on fit 1 with `groups` of keys; returns the pictures
  // shown at each wait.
  std::vector<gfx::Surface> Run(std::vector<std::vector<gfx::KeyCode>> groups, const GraphSettings& s) {
    TestScreen ts(std::move(groups));
    GraphView view;
    view.Settings = s;
    ts.screen.SetGraphMode();
    ViewerContext ctx{session, ts.screen, view, qx::FitOf(1), data_file};
    RunViewer(ctx, {});
    EXPECT_FALSE(ts.screen.InGraphMode());
    return *ts.frames;
  }

  qx::testing::TempDir dir;
  std::string data_file;
};

TEST_F(Viewer, EscDuringTheGridSkipsTheRemainingGridLinesOnly) {
  GraphSettings s;
  s.GridLabels = false;
  s.Titling = false;
  // The L key redraws; the Esc behind it is waiting when the redraw starts.
  const auto frames = Run({{CharKey('l'), keys::Esc}}, s);
  ASSERT_EQ(frames.size(), 2u);
  const int row = 5;  // crosses the vertical grid lines, no horizontal one
  EXPECT_GT(Count(frames[0], kBrown, 0, row, 639, row), 5);
  EXPECT_EQ(Count(frames[1], kBrown, 0, row, 639, row), 0);
  EXPECT_GT(Count(frames[1], kBrown), 0);  // the horizontal lines are there
  EXPECT_GT(Count(frames[1], kRed), 0);    // and so is the curve
}

TEST_F(Viewer, EscDuringTheCurveStopsItButThePointsAppear) {
  GraphSettings s;
  s.Grid = s.GridLabels = s.Titling = false;
  s.MarkStyle = 0;
  const auto frames = Run({{CharKey('l'), keys::Esc}}, s);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_GT(Count(frames[0], kRed), 100);
  EXPECT_LT(Count(frames[1], kRed), 10);  // at most the first column
  EXPECT_EQ(Count(frames[1], kYellow), Count(frames[0], kYellow));
}

TEST_F(Viewer, AKeyDuringTheDataPointsEndsThemAndIsLost) {
  GraphSettings s;
  s.Grid = s.GridLabels = s.Titling = s.DrawCurve = false;
  s.MarkStyle = 0;
  const auto frames = Run({{CharKey('l'), CharKey('F')}, {keys::Esc}}, s);
  ASSERT_EQ(frames.size(), 2u);  // the F was not read as a key of its own
  EXPECT_EQ(Count(frames[0], kYellow), 11);
  EXPECT_EQ(Count(frames[1], kYellow), 0);
}

TEST_F(Viewer, DataPassesSetTheSharedBlockSize) {
  GraphSettings s;
  s.MarkStyle = 0;
  session.CurrentBlockPairs = 1500;
  Run({{keys::Esc}}, s);
  EXPECT_EQ(session.CurrentBlockPairs, qx::BlockPairs(11));  // the file's 11 pairs
}

TEST_F(Viewer, UnknownKeysDoNotRedraw) {
  GraphSettings s;
  // Tab and F11 are read and dropped: no redraw between them, so the next
  // wait shows the same picture; q then redraws with the residuals.
  const auto frames = Run({{keys::Tab}, {keys::F11}, {CharKey('q')}, {keys::Esc}}, s);
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames[0], frames[1]);
  EXPECT_EQ(frames[1], frames[2]);
  EXPECT_NE(frames[2], frames[3]);
}

struct Session {
  std::shared_ptr<TestScreen::Frames> frames = std::make_shared<TestScreen::Frames>();
  GraphicsSystem system;
  explicit Session(std::vector<gfx::KeyCode> keys)
      : system(testing::TestFonts(), std::make_unique<testing::GroupBackend>(TestScreen::Typed(keys), frames)) {}
};

TEST_F(Viewer, SettingsSavedByOneOpeningAreLoadedByTheNext) {
  ViewerOptions options;
  options.config_dir = dir.path().string() + "/";
  {
    Session first({keys::F3, keys::F3, keys::F9, CharKey('z'), CharKey('s'), keys::Esc});
    EXPECT_TRUE(ShowGraph(first.system, session, qx::FitOf(1), data_file, options).ok());
  }
  ASSERT_EQ(std::filesystem::file_size(dir.File(kGraphConfigName)), 15u);
  GraphSettings saved;
  LoadGraphConfig(dir.File(kGraphConfigName), saved);
  EXPECT_EQ(saved.MarkStyle, 1);
  EXPECT_EQ(saved.CurveColor, 5);

  Session second({keys::Esc});
  EXPECT_TRUE(ShowGraph(second.system, session, qx::FitOf(1), data_file, options).ok());
  Session fresh({keys::F3, keys::F3, keys::F9, keys::Esc});  // the same settings by keys, zoom 1
  options.config_dir = dir.path().string() + "/none/";
  EXPECT_TRUE(ShowGraph(fresh.system, session, qx::FitOf(1), data_file, options).ok());
  EXPECT_EQ(second.frames->front(), fresh.frames->at(3));
}

TEST_F(Viewer, UnreadableDataFileClosesTheViewerWithAMessage) {
  Session s({keys::Esc});
  GraphSettings marks;
  marks.MarkStyle = 1;
  SaveGraphConfig(dir.File(kGraphConfigName), marks);
  ViewerOptions options;
  options.config_dir = dir.path().string() + "/";
  const ViewerResult r = ShowGraph(s.system, session, qx::FitOf(1), dir.File("missing.dat"), options);
  EXPECT_EQ(r.status, ViewerResult::Status::DataError);
  EXPECT_NE(r.message.find("missing.dat"), std::string::npos) << r.message;
}

TEST(ViewerDisplay, WithoutADisplayNothingIsShownAndTheCallerIsTold) {
  qx::FitSession session;
  GraphicsSystem system(testing::TestFonts(), nullptr);
  const ViewerResult r = ShowGraph(system, session, qx::FitOf(1), "unused.dat");
  EXPECT_EQ(r.status, ViewerResult::Status::NoDisplay);
  EXPECT_FALSE(r.message.empty());
  EXPECT_EQ(ShowTitleScreen(system).status, ViewerResult::Status::NoDisplay);
}

}  // namespace
}  // namespace graph
