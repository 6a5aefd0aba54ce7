/*
 * Sets up and fills Surface pixel storage; every stored value is masked to its low four bits, as
 * Set does.
 */
#include "gfx/surface.h"

#include <algorithm>
#include <stdexcept>

namespace gfx {

Surface::Surface(int width, int height) : width_(width), height_(height) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("gfx::Surface: size must be positive");
  pixels_.assign(static_cast<std::size_t>(width) * height, 0);
}

void Surface::Fill(ColorIndex c) { std::fill(pixels_.begin(), pixels_.end(), c & 0x0F); }

// Corners may come in either order and lie off the surface. After swapping and clipping, a
// rectangle wholly outside leaves x1 > x2 or y1 > y2, so nothing is drawn.
void Surface::FillRect(int x1, int y1, int x2, int y2, ColorIndex c) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, width_ - 1);
  y2 = std::min(y2, height_ - 1);
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) pixels_[Index(x, y)] = c & 0x0F;
}

}  // namespace gfx
