// Reference pictures of whole redraws: the curve around its poles and at
// the edges of its domain, every data mark, residuals, the zoom box, grid
// labels at small and large scales, the title block of fits with unusual
// coefficient lists, the zoom line, and the title picture.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "fit/solve_review.h"
#include "graph/plot_golden.h"
#include "graph/viewer_pages.h"
#include "plot_fixture.h"

namespace graph {
namespace {

using testing::Area;
using testing::PairsOnCurve;
using testing::Plot;
using testing::Range;
using testing::SetResults;

struct GoldenCase {
  std::string name;
  int fit;
  long double a, b, c;
  Area area;
  std::function<std::vector<qx::DataPair>(qx::FitSession&)> data;
  // Runs after the results are set and before the data are made.
  std::function<void(qx::FitSession&, GraphView&)> adjust;
};

// gtest names each case by its picture instead of dumping the object's bytes.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

std::vector<GoldenCase> Cases() {
  auto none = [](qx::FitSession&, GraphView&) {};
  auto on_curve = [](int fit, std::vector<long double> xs, long double scatter) {
    return [=](qx::FitSession& session) { return PairsOnCurve(session, qx::FitOf(fit), xs, scatter); };
  };
  std::vector<long double> both_sides = Range(-5, -0.5L, 0.5L);
  for (long double x : Range(0.5L, 5, 0.5L)) both_sides.push_back(x);

  std::vector<GoldenCase> cases = {
      // y = 1 + 2/x: the left branch falls to the bottom edge, the right one rises to the top.
      {"fit6_pole_at_zero", 6, 1, 2, 0, {-5, 5, -10, 10}, on_curve(6, both_sides, 0.3L),
       [](qx::FitSession&, GraphView& v) { v.Settings.MarkStyle = 2; }},
      {"fit5_area_minus5_to_5", 5, 1, 2, 0, {-5, 5, -5, 5}, on_curve(5, Range(0.5L, 5, 0.25L), 0.2L),
       [](qx::FitSession&, GraphView& v) {
         v.Settings.MarkStyle = 1;
         v.AxisLabels = true;
         v.XLabel = "Concentration";
         v.YLabel = "Response";
       }},
      {"fit5_area_left_of_zero", 5, 1, 2, 0, {-10, -1, -5, 5}, on_curve(5, Range(0.5L, 5, 0.5L), 0), none},
      {"fit28_unit_interval", 28, 30, 2, 3, {-0.5L, 1.5L, -1, 3}, on_curve(28, Range(0.05L, 0.95L, 0.05L), 0.1L),
       [](qx::FitSession&, GraphView& v) {
         v.Settings.LineThickness = 1;
         v.Settings.CurveColor = 10;
         v.Settings.MarkStyle = 0;
       }},
      // 1/((x - 0.5)^2 - 6.25) has its poles at -2 and 3; fit 11 holds the same quadratic.
      {"fit24_two_poles", 24, 1, -0.5L, -6.25L, {-5, 6, -3, 3}, on_curve(24, Range(-4.5L, 5.5L, 0.5L), 0.05L),
       [](qx::FitSession& session, GraphView& v) {
         session.FitResults[11].A = -6;
         session.FitResults[11].B = -1;
         session.FitResults[11].C = 1;
         session.FitResults[11].Available = 1;
         v.Settings.PoleMarking = true;
         v.Settings.MarkStyle = 6;
       }},
      {"residuals", 1, 2, 0.5L, 0, {-1, 11, -2, 10}, on_curve(1, Range(0, 10, 0.5L), 0.6L),
       [](qx::FitSession&, GraphView& v) {
         v.Settings.Residuals = true;
         v.Settings.MarkStyle = 1;
       }},
      {"zoom_box", 4, 1, 0.3L, 0, {-1, 11, -2, 25}, on_curve(4, Range(0, 10, 1), 0.5L),
       [](qx::FitSession&, GraphView& v) { v.Settings.ZoomBox = true; }},
      // Repeated addition of 0.1 from -0.4 passes near 0 and is labelled 0.
      {"grid_labels_small_scale", 1, 0, 0.01L, 0, {-0.35L, 0.25L, -0.0035L, 0.0025L},
       on_curve(1, Range(-0.3L, 0.2L, 0.05L), 0.0002L), [](qx::FitSession&, GraphView& v) { v.Settings.Titling = false; }},
      {"grid_labels_large_scale", 1, 1e-6L, 1e-13L, 0, {-3e6L, 3e7L, -2e-6L, 5e-6L},
       on_curve(1, Range(0, 2.5e7L, 2.5e6L), 0), [](qx::FitSession&, GraphView& v) { v.Settings.Titling = false; }},
      {"grid_labels_halved", 1, 1, 1, 0, {-1, 11, -1, 13}, on_curve(1, Range(0, 10, 1), 0),
       [](qx::FitSession&, GraphView& v) {
         v.Settings.HalveXGrid = true;
         v.Settings.HalveYGrid = true;
       }},
      {"titles_fit8", 8, 5, 2, 0, {0, 5, 0, 10}, on_curve(8, Range(0.5L, 4.5L, 0.5L), 0), none},
      {"titles_fit19", 19, 3, 0.5L, 7, {0, 5, 0, 4}, on_curve(19, Range(0, 5, 0.5L), 0), none},
      {"titles_fit9_before_statistics", 9, 0, 0, 0, {-1, 4, -5, 30}, on_curve(9, Range(0, 3, 0.25L), 0),
       [](qx::FitSession& session, GraphView&) {
         session.PolyCoef[0] = 4;
         session.PolyCoef[1] = 1;
         session.PolyCoef[2] = -2;
         session.PolyCoef[3] = 0.5L;
         session.PolyCoef[4] = 1;
       }},
      // Coefficients from the well-conditioned solve carry a note below them.
      {"titles_fit2_centred", 2, 2998001, -5998, 3, {999.9L, 1001.1L, -1, 6},
       on_curve(2, Range(1000, 1001, 0.125L), 0),
       [](qx::FitSession& session, GraphView&) { session.FitSolveMethods[2] = qx::SolveMethod::kConditioned; }},
      {"zoom_one_eighth", 1, 0, 1, 0, {-1, 11, -1, 11}, on_curve(1, Range(0, 10, 2), 0),
       [](qx::FitSession&, GraphView& v) { v.Zoom = 0.125L; }},
      {"zoom_four", 1, 0, 1, 0, {-1, 11, -1, 11}, on_curve(1, Range(0, 10, 2), 0),
       [](qx::FitSession&, GraphView& v) { v.Zoom = 4; }},
      {"everything_off", 1, 0, 1, 0, {-1, 11, -1, 11}, on_curve(1, Range(0, 10, 2), 0),
       [](qx::FitSession&, GraphView& v) {
         GraphSettings& s = v.Settings;
         s.Grid = s.GridLabels = s.Titling = s.DrawCurve = false;
       }},
  };
  for (int style = 0; style <= 10; ++style)
    cases.push_back({"mark_style_" + std::to_string(style), 1, 0, 1, 0, {-1, 6, -1, 6},
                     on_curve(1, Range(0, 5, 0.5L), 0.4L), [style](qx::FitSession&, GraphView& v) {
                       v.Settings.MarkStyle = static_cast<std::int16_t>(style);
                       v.Settings.Titling = false;
                       v.Settings.Grid = false;
                     }});
  return cases;
}

class PlotGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(PlotGolden, MatchesReference) {
  const GoldenCase& c = GetParam();
  qx::FitSession session;
  SetResults(session, qx::FitOf(c.fit), c.a, c.b, c.c);
  Plot plot{session};
  plot.SetArea(c.area);
  c.adjust(session, plot.view);
  plot.SetData(c.data(session));
  EXPECT_GOLDEN(plot.Draw(qx::FitOf(c.fit)), c.name);
}

INSTANTIATE_TEST_SUITE_P(Plots, PlotGolden, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

TEST(TitleScreen, MatchesReference) {
  testing::TestScreen ts(testing::TestScreen::Typed({gfx::keys::Enter}));
  ShowTitlePicture(ts.screen);
  ASSERT_EQ(ts.frames->size(), 1u);
  EXPECT_GOLDEN(ts.frames->front(), "title_screen");
  EXPECT_FALSE(ts.screen.InGraphMode());
}

// At high zoom a y label has many digits; it must end inside the screen, so
// that no stroke of its exponent reaches the last column.
TEST(GridLabels, LongYLabelsKeepTheirExponentOnTheScreen) {
  qx::FitSession session;
  SetResults(session, qx::FitOf(1), 150, 0);
  Plot plot{session};
  plot.SetArea({-1, 11, 150.000005L, 150.00001L});
  plot.view.Settings.Titling = false;
  plot.view.Settings.MarkStyle = -1;
  plot.SetData({});
  const gfx::Surface& s = plot.Draw(qx::FitOf(1));
  int white_right_half = 0;
  for (int y = 0; y < s.Height(); ++y) {
    EXPECT_NE(s.At(s.Width() - 1, y), 15) << "row " << y;
    for (int x = s.Width() / 2; x < s.Width(); ++x) white_right_half += s.At(x, y) == 15;
  }
  EXPECT_GT(white_right_half, 0) << "no labels drawn";
}

TEST(ZoomText, BelowOneShowsTheReciprocal) {
  EXPECT_EQ(ZoomText(0.125L), "Zoom : - " + std::string(14, ' ') + "8");
  EXPECT_EQ(ZoomText(4), "Zoom :   " + std::string(14, ' ') + "4");
  EXPECT_EQ(ZoomText(8388608), "Zoom :   " + std::string(8, ' ') + "8388608");
}

}  // namespace
}  // namespace graph
