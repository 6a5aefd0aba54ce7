// A plot with the refined curve on: its pole marks and breaks follow the
// refined coefficients, not the classic ones the run left behind.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <span>
#include <vector>

#include "analysis/refine.h"
#include "plot_fixture.h"

namespace graph {
namespace {

using testing::Range;

constexpr gfx::ColorIndex kPoleColour = 1;

// Columns the pole marking painted from top to bottom.
std::set<int> PoleColumns(const gfx::Surface& s) {
  std::set<int> columns;
  for (int x = 0; x < s.Width(); ++x) {
    int blue = 0;
    for (int y = 0; y < s.Height(); ++y) blue += s.At(x, y) == kPoleColour;
    if (blue > s.Height() / 2) columns.insert(x);
  }
  return columns;
}

std::set<int> ColumnsOf(const GraphView& v, const std::vector<long double>& poles) {
  std::set<int> columns;
  for (long double p : poles) columns.insert(static_cast<int>(qx::Floor(v.XScale * p + v.XOffset)));
  return columns;
}

TEST(RefinedPlot, PolesFollowTheCurveDrawn) {
  qx::FitSession session;
  struct Case {
    int fit;
    qx::CoefficientSet truth, classic;  // the data's curve; where the run left the fit
    std::vector<long double> xs;
    std::vector<long double> classic_poles, refined_poles;
  };
  const Case cases[] = {
      // 1/(1 + x/2): pole at -2; the classic fit put it at -2.6.
      {10, {1, 0.5L, 0}, {1.3L, 0.5L, 0}, Range(0, 5, 0.25L), {-2.6L}, {-2}},
      // 1/((x - 0.5)^2 - 6.25): poles at -2 and 3; the classic run put them,
      // through fit 11's quadratic x^2 - x - 8.75, at -2.5 and 3.5.
      {24, {1, -0.5L, -6.25L}, {1, -0.5L, -9}, Range(-1.5L, 2.5L, 0.25L), {-2.5L, 3.5L}, {-2, 3}},
  };
  for (const Case& c : cases) {
    const qx::FitId fit = qx::FitOf(c.fit);
    testing::SetResults(session, fit, c.truth.A, c.truth.B, c.truth.C);
    testing::Plot plot{session};
    plot.SetData(testing::PairsOnCurve(session, fit, c.xs, 0));
    testing::SetResults(session, fit, c.classic.A, c.classic.B, c.classic.C);
    session.FitResults[11] = {-8.75L, -1, 1};
    session.FitResults[11].Available = 1;
    plot.SetArea({-5, 6, -3, 3});
    plot.view.Settings.PoleMarking = true;
    plot.view.Settings.Grid = false;  // its lines at whole x would hide a mark there

    const std::set<int> classic = PoleColumns(plot.Draw(fit));
    EXPECT_EQ(classic, ColumnsOf(plot.view, c.classic_poles)) << c.fit;

    const long double start[] = {c.classic.A, c.classic.B, c.classic.C};
    const qx::RefinedFit r = qx::RefineFit(plot.data_file, fit, std::span(start, c.fit == 24 ? 3 : 2));
    ASSERT_TRUE(r.Refined()) << c.fit << ": " << r.OutcomeText();
    plot.view.Refined = std::make_shared<const qx::RefinedFit>(r);
    plot.view.ShowRefined = true;
    plot.ts.screen.Graphics().ClearDevice();
    const std::set<int> refined = PoleColumns(plot.Draw(fit));
    EXPECT_EQ(refined, ColumnsOf(plot.view, c.refined_poles)) << c.fit;
  }
}

}  // namespace
}  // namespace graph
