// The walks over the data file (points and residuals) and the zoom box.

#include <functional>
#include <span>
#include <vector>

#include "data/data_file.h"
#include "graph/plot_render.h"
#include "fit/evaluate.h"
#include "numerics/ext_math.h"

namespace graph {
namespace {

constexpr int kLightGreen = 10, kYellow = 14, kWhite = 15;

// Fixed numbers whatever the screen size: far-away points are not drawn at
// all, points just off the edge still show the part of their mark inside.
bool OnScreen(int c, int r) { return c >= -2 && r >= -2 && c <= 642 && r <= 482; }

// Reads the file block by block and hands every pair to `each` until a key
// is waiting; the key is then discarded with the rest of the buffer. The
// block size chosen here is the one a later Reduce reads with.
void WalkData(DrawContext& dc, const std::string& data_file, const std::function<void(const qx::DataPair&)>& each) {
  qx::DataFileReader reader(data_file);
  const int block_pairs = qx::BlockPairs(reader.PairCount());
  dc.session.CurrentBlockPairs = static_cast<std::uint16_t>(block_pairs);
  std::vector<qx::DataPair> block(static_cast<std::size_t>(block_pairs));
  while (!dc.screen.KeyPressed()) {
    const std::size_t n = reader.ReadBlock(block);
    if (n == 0) break;
    for (std::size_t i = 0; i < n && !dc.screen.KeyPressed(); ++i) each(block[i]);
  }
  dc.screen.FlushKeyboard();
}

void DrawMark(gfx::Canvas& g, int style, int c, int r) {
  if (style < 0 || style > 10) return;
  g.PutPixel(c, r, kYellow);
  if (style >= 1 && style <= 5) {
    g.SetColor(kWhite);
    g.Circle(c, r, style);
  } else if (style >= 6) {
    g.SetColor(kYellow);
    g.Circle(c, r, 1);
    g.SetColor(kWhite);
    g.Circle(c, r, style - 3);
  }
}

}  // namespace

void DrawDataPoints(DrawContext& dc, const std::string& data_file) {
  GraphView& v = dc.view;
  gfx::Canvas& g = dc.canvas();
  g.SetLineStyle(gfx::LineStyle::Solid, 0, gfx::kNormalWidth);
  g.SetColor(kWhite);
  const int style = v.Settings.MarkStyle;
  WalkData(dc, data_file, [&](const qx::DataPair& p) {
    const int c = qx::TruncClampInt(qx::Floor(v.XScale * p.x + v.XOffset));
    const int h = qx::TruncClampInt(qx::Floor(v.YScale * p.y + v.YOffset));
    const int r = v.ScreenBottom - h;
    if (OnScreen(c, r)) DrawMark(g, style, c, r);
  });
}

void DrawResiduals(DrawContext& dc, const std::string& data_file) {
  GraphView& v = dc.view;
  gfx::Canvas& g = dc.canvas();
  g.SetColor(kLightGreen);
  WalkData(dc, data_file, [&](const qx::DataPair& p) {
    const int c = qx::TruncClampInt(qx::Floor(v.XScale * p.x + v.XOffset));
    const long double r = dc.session.Evaluate(dc.fit, p.x) - p.y;
    const int h = qx::TruncClampInt(qx::Floor(v.YScale * r + v.YOffset));
    if (OnScreen(c, v.ScreenBottom - h)) g.Circle(c, v.ScreenBottom - h, 1);
  });
}

void DrawZoomBox(DrawContext& dc) {
  GraphView& v = dc.view;
  gfx::Canvas& g = dc.canvas();
  const int cx = v.ScreenRight / 2, cy = v.ScreenBottom / 2;
  const int qx_ = v.ScreenRight / 4, qy = v.ScreenBottom / 4;
  g.SetColor(kYellow);
  g.SetLineStyle(gfx::LineStyle::Dashed, 0, gfx::kNormalWidth);
  g.MoveTo(cx - qx_, cy - qy);
  g.LineTo(cx + qx_, cy - qy);
  g.LineTo(cx + qx_, cy + qy);
  g.LineTo(cx - qx_, cy + qy);
  g.LineTo(cx - qx_, cy - qy);
  g.SetLineStyle(gfx::LineStyle::Solid, 0, gfx::kNormalWidth);
  g.Line(cx - 10, cy, cx + 10, cy);
  g.Line(cx, cy - 10, cx, cy + 10);
}

}  // namespace graph
