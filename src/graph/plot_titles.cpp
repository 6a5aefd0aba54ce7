// Title block, statistics and status lines, and the axis labels.

#include <algorithm>
#include <cmath>
#include <string>

#include "fit/fit_catalog.h"
#include "fit/fit_results.h"
#include "fit/fit_table.h"
#include "fit/solve_review.h"
#include "graph/plot_render.h"
#include "fit/evaluate.h"
#include "numerics/ext_math.h"
#include "numerics/number_text.h"

namespace graph {
namespace {

constexpr int kGreen = 2, kWhite = 15;
constexpr int kMargin = 35;

bool HasA(qx::FitId fit) { return qx::Spec(fit).a_in_curve; }
bool HasC(qx::FitId fit) { return qx::Spec(fit).coefficients == 3; }

std::string CoefficientLine(char letter, long double value) {
  return std::string(1, letter) + " : " + qx::RealToText(value, 20, 15);
}

void DrawStatistics(DrawContext& dc, const qx::FitResult& r) {
  GraphView& v = dc.view;
  gfx::Canvas& g = dc.canvas();
  const gfx::ViewPort whole = g.GetViewSettings();
  g.SetViewPort(0, v.ScreenBottom - 20, v.ScreenRight, v.ScreenBottom, true);
  g.ClearViewPort();
  g.SetViewPort(whole.x1, whole.y1, whole.x2, whole.y2, whole.clip);
  g.SetColor(kWhite);
  g.SetTextStyle(gfx::FontId::Small, gfx::TextDirection::Horizontal, 4);
  g.OutTextXY(kMargin, v.ScreenBottom - 20, "Correlation Coefficient: " + qx::RealToText(r.Correlation, 12, 5));
  g.OutTextXY(v.ScreenRight - 250, v.ScreenBottom - 20, "Standard Error: " + qx::RealToText(r.StdError, 20, 5));
  g.OutTextXY(v.ScreenRight - 250, v.ScreenBottom - 10, " Maximum Error: " + qx::RealToText(r.MaxError, 20, 5));
}

// The refined curve's figures on the classic line's terms, so that switching
// between the curves compares like with like: the correlation is the root of
// R^2 (0 when the curve explains less than the mean), the standard error
// divides the SSR by n - 2 whatever the number of coefficients.
qx::FitResult RefinedStatistics(const qx::RefinedFit& f) {
  qx::FitResult r;
  r.Correlation = f.ssr == 0 ? 1 : (f.r2 > 0 ? sqrtl(f.r2) : 0);
  r.StdError = f.pairs > 2 ? sqrtl(f.ssr / static_cast<long double>(f.pairs - 2)) : 1;
  r.MaxError = f.max_error;
  return r;
}

// Returns the line below the last coefficient.
int DrawCoefficients(DrawContext& dc, const qx::FitResult& r) {
  gfx::Canvas& g = dc.canvas();
  g.SetTextStyle(gfx::FontId::Small, gfx::TextDirection::Horizontal, 4);
  if (dc.fit != qx::kPolynomialFit) {
    // The coefficients of the curve drawn: the classic ones unless the
    // refined curve is on.
    const qx::CoefficientSet c = dc.view.ShowRefined ? dc.session.CurrentFit : qx::CoefficientSet{r.A, r.B, r.C};
    if (HasA(dc.fit)) g.OutTextXY(kMargin, 55, CoefficientLine('A', c.A));
    g.OutTextXY(kMargin, 65, CoefficientLine('B', c.B));
    if (HasC(dc.fit)) g.OutTextXY(kMargin, 75, CoefficientLine('C', c.C));
    return HasC(dc.fit) ? 85 : 75;
  }
  // The count is read from the table itself; it never reaches past it.
  const int n = std::clamp<std::int32_t>(qx::RoundClampLong(dc.session.PolyCoef[0]), 0, qx::kMaxPolyCoefficients);
  for (int i = 1; i <= n; ++i)
    g.OutTextXY(kMargin, 55 + 10 * (i - 1), CoefficientLine(static_cast<char>(64 + i), dc.session.PolyCoef[i]));
  return 55 + 10 * n;
}

// Only a curve whose coefficients did not come from the classic solve says
// so; a fit without an answer is never plotted.
void DrawMethodNote(DrawContext& dc, int y) {
  if (dc.session.FitSolveMethods[static_cast<std::size_t>(dc.fit)] != qx::SolveMethod::kConditioned) return;
  gfx::Canvas& g = dc.canvas();
  g.SetTextStyle(gfx::FontId::Small, gfx::TextDirection::Horizontal, 4);
  g.OutTextXY(kMargin, y, "Note: " + qx::SolveMethodLine(qx::SolveMethod::kConditioned));
}

}  // namespace

std::string ZoomText(long double zoom) {
  if (zoom >= 1) return "Zoom :   " + qx::RealToText(zoom, 15, 0);
  return "Zoom : - " + qx::RealToText(1 / zoom, 15, 0);
}

void DrawTitles(DrawContext& dc) {
  GraphView& v = dc.view;
  gfx::Canvas& g = dc.canvas();
  const bool known = dc.fit >= qx::kFirstFit && dc.fit <= qx::kLastFit;
  const qx::FitResult r = known ? dc.session.FitResults[dc.fit] : qx::FitResult{};
  if (dc.refined != nullptr)
    DrawStatistics(dc, RefinedStatistics(*dc.refined));
  else if (dc.fit != qx::kPolynomialFit || v.PolyStatsReady)
    DrawStatistics(dc, r);
  g.SetColor(kGreen);
  g.SetTextStyle(gfx::FontId::Small, gfx::TextDirection::Horizontal, 4);
  g.OutTextXY(g.GetMaxX() / 2 - 60, g.GetMaxY() - 10, "PRESS F1 FOR HOTKEYS");
  g.SetColor(kWhite);
  g.SetTextStyle(gfx::FontId::Small, gfx::TextDirection::Horizontal, 4);
  g.OutTextXY(kMargin, v.ScreenBottom - 10, ZoomText(v.Zoom));
  g.SetTextStyle(gfx::FontId::Triplex, gfx::TextDirection::Horizontal, 4);
  g.OutTextXY(kMargin, 5, std::string(qx::FitName(dc.fit)) + (v.ShowRefined ? " Fit, refined in y" : " Fit"));
  g.SetTextStyle(gfx::FontId::Small, gfx::TextDirection::Horizontal, 6);
  g.OutTextXY(kMargin, 38, qx::FitEquation(dc.fit));
  const int below = DrawCoefficients(dc, r);
  if (known) DrawMethodNote(dc, below);
}

void DrawAxisLabels(DrawContext& dc) {
  GraphView& v = dc.view;
  gfx::Canvas& g = dc.canvas();
  g.SetColor(kWhite);
  const int x_len = static_cast<int>(v.XLabel.size()), y_len = static_cast<int>(v.YLabel.size());
  g.SetTextStyle(gfx::FontId::Triplex, gfx::TextDirection::Horizontal, 2);
  g.OutTextXY(v.ScreenRight / 2 - (x_len / 2) * 10, v.ScreenBottom - 55, v.XLabel);
  g.SetTextStyle(gfx::FontId::Triplex, gfx::TextDirection::Vertical, 2);
  g.OutTextXY(v.ScreenRight - 40, v.ScreenBottom / 2 - (y_len / 2) * 10, v.YLabel);
}

}  // namespace graph
