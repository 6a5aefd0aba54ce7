#pragma once
// Pixel-exact rasterisation of lines and circles into a Surface.
//
// These are the shapes of the classic PC graphics library: Bresenham lines
// that include both end points, 16-pixel dash patterns that restart at each
// line's first point, thick lines made of three parallel one-pixel lines
// offset across the line's main direction, and midpoint circles.
// Coordinates are absolute surface pixels; everything outside `clip` is
// dropped without walking the part of the line that lies outside it, so any
// int coordinates are safe.

#include <cstdint>

#include "gfx/surface.h"

namespace gfx {

// Inclusive rectangle of pixels that drawing may touch.
struct ClipRect {
  int x1, y1, x2, y2;
  bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

struct Pen {
  ColorIndex color = 15;
  // Bit 15 is the first pixel of each line; a set bit is drawn.
  std::uint16_t pattern = 0xFFFF;
  bool thick = false;
};

void RasterLine(Surface& s, const ClipRect& clip, int x1, int y1, int x2, int y2, const Pen& pen);

// Circles are always drawn solid; only the pen's colour and thickness count.
// A negative radius draws nothing; radius 0 draws the centre pixel. Circles
// that lie wholly beside `clip` or hold it wholly inside cost nothing.
void RasterCircle(Surface& s, const ClipRect& clip, int cx, int cy, int radius, const Pen& pen);

}  // namespace gfx
