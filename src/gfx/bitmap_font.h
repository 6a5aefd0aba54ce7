#pragma once
// The 8-pixel-wide code page 437 bitmap font of the text screen, read from a
// PSF1 console font file (gzip-compressed or plain).
//
// PSF1: two magic bytes 36 04, a mode byte (bit 0: 512 glyphs instead of
// 256), the glyph height in bytes, then one byte per glyph row, bit 7 the
// leftmost pixel. Glyph index = code page 437 byte.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "gfx/font_error.h"

namespace gfx {

class BitmapFont {
 public:
  static constexpr int kWidth = 8;

  // Throw FontError naming `source` or `path` and the reason.
  static BitmapFont Parse(std::span<const std::uint8_t> bytes, const std::string& source);
  static BitmapFont Load(const std::string& path);

  int Height() const { return height_; }
  // Row bits of glyph `c`, Height() bytes.
  std::span<const std::uint8_t> Rows(unsigned char c) const {
    return {bits_.data() + static_cast<std::size_t>(c) * height_, static_cast<std::size_t>(height_)};
  }
  bool Pixel(unsigned char c, int x, int y) const { return (Rows(c)[y] >> (7 - x)) & 1; }

 private:
  int height_ = 0;
  std::vector<std::uint8_t> bits_;  // 256 glyphs
};

}  // namespace gfx
