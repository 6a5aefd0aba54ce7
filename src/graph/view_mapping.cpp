/*
 * Keeps the world rectangle Left..Right by Bottom..Top of a GraphView and turns it into scales and
 * offsets for drawing. ResetView and EqualRanges place the rectangle from the data ranges, and the
 * key handlers move or resize it. ViewMapping must run after any of them before drawing: it widens
 * a degenerate rectangle and recomputes XScale, YScale, the offsets and the pan steps that
 * PanVertical and PanHorizontal use.
 */
#include "graph/view_mapping.h"

#include <cmath>

#include "fit/fit_results.h"
#include "numerics/ext_math.h"

namespace graph {
namespace {

constexpr long double kMaxZoom = 10000000.0L;
constexpr long double kMinZoom = 1.0L / 64.0L;

// Constant data would give an area of no width and a division by zero in
// every mapping; a tenth of the value on each side keeps the scale of the
// data (1 for data at 0).
long double NominalMargin(long double at) {
  // For example, at = 5 gives a margin of 0.5 and the area 4.5..5.5; a non-finite margin also
  // falls back to 1.
  const long double m = std::fabs(at) / 10;
  return (m > 0 && std::isfinite(m)) ? m : 1.0L;
}

void Widen(long double& lo, long double& hi) {
  if (hi - lo > 0) return;
  const long double at = std::isfinite(lo) ? lo : 0;
  const long double m = NominalMargin(at);
  lo = at - m;
  hi = at + m;
}

long double Spacing(long double width, bool halve) {
  // For a width of 7, log10(14) − 1 is about 0.15 and the spacing is 1, giving 7 intervals. A
  // width of 50 gives log10(100) − 1 = 1 and a spacing of 10, giving 5 intervals.
  long double g = qx::Power(10, qx::Floor(qx::Log10(2 * width) - 1));
  if (halve) g = g / 2;
  return g;
}

}  // namespace

DataRanges CurrentDataRanges(const qx::FitSession& session) {
  return {session.XMin, session.XMax, session.YMin, session.YMax};
}

void ResetView(GraphView& v, const DataRanges& d) {
  // For x data 0..10 the margin is 1, giving Left = −1 and Right = 11.
  const long double mx = std::fabs(d.XMax - d.XMin) / 10;
  v.Left = d.XMin - mx;
  v.Right = d.XMax + mx;
  const long double my = std::fabs(d.YMax - d.YMin) / 10;
  v.Bottom = d.YMin - my;
  v.Top = d.YMax + my;
  Widen(v.Left, v.Right);
  Widen(v.Bottom, v.Top);
}

GridSpacing ViewMapping(GraphView& v) {
  Widen(v.Left, v.Right);
  Widen(v.Bottom, v.Top);
  GridSpacing g;
  g.gx = Spacing(v.Right - v.Left, v.Settings.HalveXGrid);
  g.gy = Spacing(v.Top - v.Bottom, v.Settings.HalveYGrid);
  v.XStep = (v.Right - v.Left) / 5;
  v.YStep = (v.Top - v.Bottom) / 5;
  v.XScale = static_cast<long double>(v.ScreenRight - v.ScreenLeft) / (v.Right - v.Left);
  v.YScale = static_cast<long double>(v.ScreenBottom - v.ScreenTop) / (v.Top - v.Bottom);
  v.XOffset = -v.XScale * v.Left + v.ScreenLeft;
  v.YOffset = -v.YScale * v.Bottom + v.ScreenTop;
  return g;
}

long double ColumnToX(const GraphView& v, long double column) { return column / v.XScale - v.XOffset / v.XScale; }

void ZoomIn(GraphView& v) {
  // Zoom is doubled first and halved back when it reaches the limit, so the area changes only
  // while the counter stays under it.
  v.Zoom = v.Zoom * 2;
  if (v.Zoom < kMaxZoom) {
    // Moving each side in by a quarter keeps the middle half: a width of 8 becomes 4 about the
    // same centre.
    const long double w = (v.Right - v.Left) / 4;
    v.Left += w;
    v.Right -= w;
    const long double h = (v.Top - v.Bottom) / 4;
    v.Bottom += h;
    v.Top -= h;
  } else {
    v.Zoom = v.Zoom / 2;
  }
}

void ZoomOut(GraphView& v) {
  v.Zoom = v.Zoom / 2;
  if (v.Zoom >= kMinZoom) {
    const long double w = (v.Right - v.Left) / 2;
    v.Left -= w;
    v.Right += w;
    const long double h = (v.Top - v.Bottom) / 2;
    v.Bottom -= h;
    v.Top += h;
  } else {
    v.Zoom = v.Zoom * 2;
  }
}

void EqualRanges(GraphView& v, const DataRanges& d) {
  long double hi = d.XMax > d.YMax ? d.XMax : d.YMax;
  long double lo = d.XMin < d.YMin ? d.XMin : d.YMin;
  if (hi < lo) std::swap(hi, lo);
  v.Zoom = 1;
  // With x over 0..10 and y over 2..30, the interval is 0..30 and the margin 3, so both axes run
  // −3..33. When all four extremes are equal the width is zero, and the next ViewMapping widens
  // it.
  const long double m = (hi - lo) / 10;
  v.Left = lo - m;
  v.Bottom = lo - m;
  v.Right = hi + m;
  v.Top = hi + m;
}

void PanVertical(GraphView& v, int steps) {
  const long double d = steps == 1 || steps == -1 ? v.YStep : std::abs(steps) * v.YStep;
  if (steps > 0) {
    v.Top += d;
    v.Bottom += d;
  } else {
    v.Top -= d;
    v.Bottom -= d;
  }
}

void PanHorizontal(GraphView& v, int steps) {
  const long double d = steps == 1 || steps == -1 ? v.XStep : std::abs(steps) * v.XStep;
  if (steps > 0) {
    v.Right += d;
    v.Left += d;
  } else {
    v.Right -= d;
    v.Left -= d;
  }
}

void ScaleX(GraphView& v, int direction) {
  if (direction < 0)
    v.Right -= (v.Right - v.Left) / 10;
  else
    v.Right += (v.Right - v.Left) / 10;
}

void ScaleY(GraphView& v, int direction) {
  if (direction < 0)
    v.Top -= (v.Top - v.Bottom) / 10;
  else
    v.Top += (v.Top - v.Bottom) / 10;
}

void HalveXRange(GraphView& v) { v.Right -= (v.Right - v.Left) / 2; }
void HalveYRange(GraphView& v) { v.Top -= (v.Top - v.Bottom) / 2; }

bool SetArea(GraphView& v, long double upper_left_x, long double upper_left_y, long double lower_right_x,
             long double lower_right_y) {
  if (!(lower_right_x > upper_left_x && upper_left_y > lower_right_y)) return false;
  v.Left = upper_left_x;
  v.Top = upper_left_y;
  v.Right = lower_right_x;
  v.Bottom = lower_right_y;
  return true;
}

}  // namespace graph
