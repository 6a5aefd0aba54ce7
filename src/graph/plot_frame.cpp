// Pole lines, grid, axes and grid labels.

#include <algorithm>
#include <cmath>
#include <string>

#include "graph/curve_trace.h"
#include "graph/plot_render.h"
#include "numerics/ext_math.h"
#include "numerics/number_text.h"

namespace graph {
namespace {

constexpr int kBlue = 1, kBrown = 6, kWhite = 15;
// The x labels leave the right edge to the y labels, the y labels leave the
// bottom to the x labels and the status lines.
constexpr int kXLabelLastColumn = 530;
constexpr int kYLabelLowestHeight = 120;

int Column(const GraphView& v, long double x) { return qx::RoundClampScreen(qx::Floor(v.XScale * x + v.XOffset)); }
int Height(const GraphView& v, long double y) { return qx::RoundClampScreen(qx::Floor(v.YScale * y + v.YOffset)); }

// Walks the grid values first + g, first + 2g, ... up to the first value not
// below the last multiple of g inside the area, calling `at` for each; Esc
// ends the walk. A step too small to change the value (an area far narrower
// than its distance from 0) ends it too, rather than never finishing.
template <typename At>
void WalkGrid(DrawContext& dc, long double lo, long double hi, long double g, At at) {
  const long double first = qx::Floor(lo / g) * g;
  const long double last = qx::Floor(hi / g) * g;
  long double value = first;
  while (value < last) {
    if (dc.EscPressed()) return;
    const long double next = value + g;
    if (next == value) return;
    value = next;
    at(value);
  }
}

}  // namespace

void DrawPoleLines(DrawContext& dc) {
  GraphView& v = dc.view;
  if (!v.Settings.PoleMarking || !FindPoles(dc.session, v, dc.fit, dc.refined)) return;
  gfx::Canvas& g = dc.canvas();
  g.SetColor(kBlue);
  g.SetLineStyle(gfx::LineStyle::Solid, 0, gfx::kNormalWidth);
  const int c1 = qx::RoundClampScreen(qx::Floor(v.XScale * v.Pole1 + v.XOffset));
  g.Line(c1, 0, c1, 480);
  if (v.PoleCount == 2) {
    const int c2 = qx::RoundClampScreen(qx::Floor(v.XScale * v.Pole2 + v.XOffset));
    g.Line(c2, 0, c2, 480);
  }
}

void DrawGrid(DrawContext& dc, const GridSpacing& gs) {
  GraphView& v = dc.view;
  gfx::Canvas& g = dc.canvas();
  g.SetColor(kBrown);
  WalkGrid(dc, v.Left, v.Right, gs.gx, [&](long double x) {
    const int c = Column(v, x);
    g.Line(c, 0, c, v.ScreenBottom);
  });
  g.SetColor(kBrown);
  WalkGrid(dc, v.Bottom, v.Top, gs.gy, [&](long double y) {
    const int h = Height(v, y);
    g.Line(0, v.ScreenBottom - h, v.ScreenRight, v.ScreenBottom - h);
  });
}

void DrawAxes(DrawContext& dc) {
  GraphView& v = dc.view;
  gfx::Canvas& g = dc.canvas();
  g.SetColor(kWhite);
  const int c0 = Column(v, 0);
  if (0 <= c0 && c0 <= v.ScreenRight) g.Line(c0, 0, c0, v.ScreenBottom);
  const int h0 = Height(v, 0);
  if (0 <= h0 && h0 <= v.ScreenBottom) g.Line(0, v.ScreenBottom - h0, v.ScreenRight, v.ScreenBottom - h0);
}

void DrawGridLabels(DrawContext& dc, const GridSpacing& gs) {
  GraphView& v = dc.view;
  gfx::Canvas& g = dc.canvas();
  g.SetColor(kWhite);
  g.SetTextStyle(gfx::FontId::Small, gfx::TextDirection::Vertical, 4);
  {
    const long double tiny = std::fabs(gs.gx / 100);
    const int d = qx::TruncClampInt(qx::Log10(std::fabs(gs.gx)));
    WalkGrid(dc, v.Left, v.Right, gs.gx, [&](long double& x) {
      const int c = Column(v, x);
      if (c >= kXLabelLastColumn) return;
      // A sum of steps that should be 0 is labelled 0, not 1.4E-0017.
      if (std::fabs(x) < tiny) x = 0;
      g.OutTextXY(c - 2, v.ScreenBottom - 110, qx::FormatScaled(x, d));
    });
  }
  g.SetColor(kWhite);
  g.SetTextStyle(gfx::FontId::Small, gfx::TextDirection::Horizontal, 4);
  const long double tiny = std::fabs(gs.gy / 100);
  const int d = qx::TruncClampInt(qx::Log10(std::fabs(gs.gy)));
  WalkGrid(dc, v.Bottom, v.Top, gs.gy, [&](long double& y) {
    const int h = Height(v, y);
    if (h <= kYLabelLowestHeight) return;
    if (std::fabs(y) < tiny) y = 0;
    // A long label (many digits at high zoom) moves left so that its
    // exponent stays on the screen.
    const std::string label = qx::FormatScaled(y, d);
    const int column = std::min(v.ScreenRight - 100, v.ScreenRight - 1 - g.TextWidth(label));
    g.OutTextXY(column, v.ScreenBottom - h - 2, label);
  });
}

}  // namespace graph
