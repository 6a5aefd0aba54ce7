#pragma once
// How graphics text is placed: font, direction, size and justification, and
// the layout of a string into strokes or pixels.
//
// Placement. A horizontal text's box runs from the left of its first glyph
// to the end of its last advance, and from the top of the capitals down to
// the lowest descender (the bitmap font: its whole cell). Justification
// says which point of that box lies on the anchor: Left/Top (the default)
// the box's top-left corner; Center the middle of the advance and of the
// capitals (the cell for the bitmap font); Right/Bottom the end of the
// advance and the lowest descender.
// A vertical text is the horizontal one turned a quarter turn
// counter-clockwise about the anchor: it reads upwards from the anchor's
// row, with the tops of its glyphs facing left, so with Left/Top it lies
// above the anchor's row and right of the anchor's column.

#include <string_view>
#include <vector>

#include "gfx/fonts.h"

namespace gfx {

enum class TextDirection { Horizontal = 0, Vertical = 1 };
enum class HorizontalJustify { Left = 0, Center = 1, Right = 2 };
enum class VerticalJustify { Bottom = 0, Center = 1, Top = 2 };

struct TextStyle {
  FontId font = FontId::Default;
  TextDirection direction = TextDirection::Horizontal;
  int size = 1;  // 1..10
  HorizontalJustify horizontal = HorizontalJustify::Left;
  VerticalJustify vertical = VerticalJustify::Top;
};

struct TextSegment {
  int x1, y1, x2, y2;
  friend bool operator==(const TextSegment&, const TextSegment&) = default;
};

// Length of the text along its direction, in pixels. Characters the font
// lacks take the width of a blank.
int TextWidth(const Fonts& fonts, const TextStyle& style, std::string_view text);
// Extent across the direction: capitals plus descenders, or the bitmap cell.
int TextHeight(const Fonts& fonts, const TextStyle& style);

// The strokes of a stroked-font text anchored at (x, y), as screen
// segments (a one-point stroke is a segment of length 0). Empty for the
// bitmap font.
std::vector<TextSegment> LayoutStrokeText(const Fonts& fonts, const TextStyle& style, int x, int y,
                                          std::string_view text);

// The lit pixels of a bitmap-font text anchored at (x, y); each font pixel
// is a size x size block.
struct TextPixel {
  int x, y;
};
std::vector<TextPixel> LayoutBitmapText(const Fonts& fonts, const TextStyle& style, int x, int y,
                                        std::string_view text);

}  // namespace gfx
