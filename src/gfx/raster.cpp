#include "gfx/raster.h"

#include <algorithm>
#include <cstdlib>

namespace gfx {
namespace {

void Plot(Surface& s, const ClipRect& clip, std::int64_t x, std::int64_t y, ColorIndex c) {
  if (x < clip.x1 || x > clip.x2 || y < clip.y1 || y > clip.y2) return;
  s.Set(static_cast<int>(x), static_cast<int>(y), c);
}

// Floor division for a positive divisor.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

void RasterLine(Surface& s, const ClipRect& clip, int x1, int y1, int x2, int y2, const Pen& pen) {
  const std::int64_t dx = std::int64_t{x2} - x1, dy = std::int64_t{y2} - y1;
  const bool x_major = std::llabs(dx) >= std::llabs(dy);
  // Walk along the major axis; the minor coordinate of step i is the
  // Bresenham one, computed directly so the walk can start at the clip edge.
  const std::int64_t n = x_major ? std::llabs(dx) : std::llabs(dy);
  const std::int64_t major0 = x_major ? x1 : y1, minor0 = x_major ? y1 : x1;
  const std::int64_t major_step = (x_major ? dx : dy) >= 0 ? 1 : -1;
  const std::int64_t minor_d = x_major ? dy : dx;
  const std::int64_t minor_step = minor_d >= 0 ? 1 : -1, minor_n = std::llabs(minor_d);
  const std::int64_t lo = x_major ? clip.x1 : clip.y1, hi = x_major ? clip.x2 : clip.y2;

  // Steps whose major coordinate lies inside [lo, hi].
  std::int64_t first = 0, last = n;
  if (major_step > 0) {
    first = std::max<std::int64_t>(first, lo - major0);
    last = std::min<std::int64_t>(last, hi - major0);
  } else {
    first = std::max<std::int64_t>(first, major0 - hi);
    last = std::min<std::int64_t>(last, major0 - lo);
  }
  for (std::int64_t i = first; i <= last; ++i) {
    if (!(pen.pattern & (0x8000u >> (i % 16)))) continue;
    const std::int64_t major = major0 + i * major_step;
    const std::int64_t minor = n == 0 ? minor0 : minor0 + minor_step * FloorDiv(2 * i * minor_n + n, 2 * n);
    for (int k = pen.thick ? -1 : 0; k <= (pen.thick ? 1 : 0); ++k) {
      if (x_major)
        Plot(s, clip, major, minor + k, pen.color);
      else
        Plot(s, clip, minor + k, major, pen.color);
    }
  }
}

void RasterCircle(Surface& s, const ClipRect& clip, int cx, int cy, int radius, const Pen& pen) {
  if (radius < 0) return;
  // Skip circles that cannot touch the clip rectangle: wholly beside it, or
  // holding it wholly inside. The work of the rest grows with the radius.
  const std::int64_t r = radius, pad = 1;
  if (cx + r + pad < clip.x1 || cx - r - pad > clip.x2 || cy + r + pad < clip.y1 || cy - r - pad > clip.y2) return;
  auto inside = [&](std::int64_t x, std::int64_t y) {
    const std::int64_t dx = x - cx, dy = y - cy, in = r - 2;
    return in > 0 && dx * dx + dy * dy < in * in;
  };
  if (inside(clip.x1, clip.y1) && inside(clip.x2, clip.y1) && inside(clip.x1, clip.y2) && inside(clip.x2, clip.y2))
    return;
  const int spread = pen.thick ? 1 : 0;
  // Near the top and bottom the outline runs mostly sideways, so a thick
  // outline grows up and down there, and sideways near the left and right.
  auto across_vertical = [&](std::int64_t x, std::int64_t y) {
    for (int k = -spread; k <= spread; ++k) Plot(s, clip, x, y + k, pen.color);
  };
  auto across_horizontal = [&](std::int64_t x, std::int64_t y) {
    for (int k = -spread; k <= spread; ++k) Plot(s, clip, x + k, y, pen.color);
  };
  std::int64_t x = 0, y = radius, d = 1 - radius;
  while (x <= y) {
    for (int sx : {-1, 1}) {
      for (int sy : {-1, 1}) {
        across_vertical(cx + sx * x, cy + sy * y);
        across_horizontal(cx + sx * y, cy + sy * x);
      }
    }
    if (d < 0) {
      d += 2 * x + 3;
    } else {
      d += 2 * (x - y) + 5;
      --y;
    }
    ++x;
  }
}

}  // namespace gfx
