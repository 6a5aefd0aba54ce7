#pragma once
// Stroked (vector) fonts read from Hershey ".jhf" files.
//
// The file holds one glyph per record for the characters 32..127 in order:
// five columns of glyph number (ignored), three of vertex count (the
// left/right pair included), then two characters per vertex, each a
// coordinate offset from 'R'; " R" lifts the pen. A record may continue on
// the following lines. Font units grow rightwards and downwards.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/font_error.h"

namespace gfx {

struct StrokePoint {
  int x, y;
  friend bool operator==(const StrokePoint&, const StrokePoint&) = default;
};

struct StrokeGlyph {
  int left = 0, right = 0;                        // advance = right - left
  std::vector<std::vector<StrokePoint>> strokes;  // each a polyline of >= 1 point
  int Advance() const { return right - left; }
};

class StrokeFont {
 public:
  static constexpr int kFirstChar = 32;
  static constexpr int kCharCount = 96;  // 32..127

  // Throws FontError naming `source` (and the line) when the text is not a
  // font of at least the 95 printable ASCII characters.
  static StrokeFont Parse(std::string_view text, const std::string& source);
  // Throws FontError when the file cannot be read or parsed.
  static StrokeFont Load(const std::string& path);

  // Characters without a glyph (control, 128..255) give nullptr.
  const StrokeGlyph* Glyph(unsigned char c) const;

  // Vertical metrics in font units, taken from the glyphs: the top of the
  // capitals ('H'), the baseline, and the lowest descender of the letters.
  int CapTop() const { return cap_top_; }
  int Baseline() const { return baseline_; }
  int DescentBottom() const { return descent_bottom_; }
  int CapHeight() const { return baseline_ - cap_top_; }

 private:
  std::array<StrokeGlyph, kCharCount> glyphs_{};
  int glyph_count_ = 0;
  int cap_top_ = 0, baseline_ = 0, descent_bottom_ = 0;
};

}  // namespace gfx
