#pragma once
// A rectangle of colour indices in memory: what every screen draws into and
// what the back ends show or save.
//
// Reads outside the rectangle give 0 and writes outside it are dropped, so
// drawing code may run off the edges without checks of its own.

#include <cstdint>
#include <vector>

#include "gfx/palette.h"

namespace gfx {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

class Surface {
 public:
  // Width and height must be positive; the pixels start at colour 0.
  Surface(int width = kScreenWidth, int height = kScreenHeight);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  ColorIndex At(int x, int y) const { return Contains(x, y) ? pixels_[Index(x, y)] : 0; }
  void Set(int x, int y, ColorIndex c) {
    if (Contains(x, y)) pixels_[Index(x, y)] = c & 0x0F;
  }
  void Fill(ColorIndex c);
  // Fills the inclusive rectangle (x1, y1)..(x2, y2), cut to the surface.
  void FillRect(int x1, int y1, int x2, int y2, ColorIndex c);

  // Row-major, Width() indices per row.
  const std::vector<ColorIndex>& Pixels() const { return pixels_; }

  friend bool operator==(const Surface&, const Surface&) = default;

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
  int width_;
  int height_;
  std::vector<ColorIndex> pixels_;
};

}  // namespace gfx
