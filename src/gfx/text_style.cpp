/*
 * Measures and lays out text with a stroke font when fonts.Stroke gives one for the style's font,
 * and otherwise with the console bitmap font scaled by a whole factor. Both layouts build the text
 * horizontally as (along, across) offsets from the anchor, shifted by the justification offsets.
 * Place maps these offsets to screen pixels, turning them for vertical text. Stroke layout gives
 * line segments, with a point as a zero-length segment, while bitmap layout gives single pixels.
 */
#include "gfx/text_style.h"

#include <algorithm>
#include <cmath>

namespace gfx {
namespace {

// Halves round upwards for negatives too: -2.5 gives -2, where std::round gives -3.
int Round(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// A character without a glyph takes the space's width and strokes; Parse's 95-glyph minimum means
// the space glyph is present.
const StrokeGlyph& GlyphOrBlank(const StrokeFont& font, unsigned char c) {
  const StrokeGlyph* g = font.Glyph(c);
  return g ? *g : *font.Glyph(' ');
}

double StrokeAdvance(const StrokeFont& font, double scale, std::string_view text) {
  double w = 0;
  for (unsigned char c : text) w += GlyphOrBlank(font, c).Advance() * scale;
  return w;
}

struct Box {
  int x0, y0, x1, y1;
};

// Needs at least one point; Decode gives every stroke at least one, and screen copies keep the
// size.
template <typename Points>
Box BoxOf(const Points& points) {
  Box b{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const auto& p : points) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

Box UnitBox(const std::vector<StrokePoint>& stroke) { return BoxOf(stroke); }

// A dot is a tiny closed loop, like the ones of ':', ';', '.' and 'i'.
bool IsDot(const std::vector<StrokePoint>& stroke) {
  // The stroke must close on itself, have at least three points and span at most 2 font units each
  // way.
  if (stroke.size() < 3 || !(stroke.front() == stroke.back())) return false;
  const Box b = UnitBox(stroke);
  return b.x1 - b.x0 <= 2 && b.y1 - b.y0 <= 2;
}

// At small sizes the rounding merges the two dots of a colon into one bar.
// When any two dots of a glyph would touch on the screen, every dot of the
// glyph is drawn as the single pixel at its centre instead, which keeps them
// apart; a lone dot keeps its shape.
template <typename ToScreen>
bool DotsWouldTouch(const StrokeGlyph& g, ToScreen to_screen) {
  std::vector<Box> dots;
  for (const auto& stroke : g.strokes) {
    if (!IsDot(stroke)) continue;
    std::vector<StrokePoint> screen;
    for (const StrokePoint& p : stroke) screen.push_back(to_screen(p));
    dots.push_back(BoxOf(screen));
  }
  for (std::size_t i = 0; i < dots.size(); ++i)
    for (std::size_t j = i + 1; j < dots.size(); ++j) {
      const Box &a = dots[i], &b = dots[j];
      // Boxes that overlap or sit next to each other, diagonals included, with no empty pixel
      // between them count as touching.
      if (a.x0 <= b.x1 + 1 && b.x0 <= a.x1 + 1 && a.y0 <= b.y1 + 1 && b.y0 <= a.y1 + 1) return true;
    }
  return false;
}

// Bitmap text scales by the size clamped to 1..10, so size 0 draws at scale 1.
int BitmapScale(const TextStyle& style) { return std::clamp(style.size, 1, 10); }

// Offsets (along, across) of the anchor inside the text box.
template <typename T>
T AlongOffset(HorizontalJustify j, T width) {
  switch (j) {
    // In the integer case, an odd width loses half a pixel toward zero: width 25 gives -12.
    case HorizontalJustify::Center: return -width / 2;
    case HorizontalJustify::Right: return -width;
    case HorizontalJustify::Left: break;
  }
  return 0;
}

template <typename T>
T AcrossOffset(VerticalJustify j, T center, T bottom) {
  switch (j) {
    case VerticalJustify::Center: return -center;
    case VerticalJustify::Bottom: return -bottom;
    case VerticalJustify::Top: break;
  }
  return 0;
}

// A point of the horizontal layout (along, across) as screen pixels.
template <typename T>
void Place(const TextStyle& style, int x, int y, T along, T across, T& sx, T& sy) {
  // Vertical text turns the layout a quarter turn counter-clockwise, so along runs up the screen
  // and across runs to the right.
  if (style.direction == TextDirection::Vertical) {
    sx = x + across;
    sy = y - along;
  } else {
    sx = x + along;
    sy = y + across;
  }
}

}  // namespace

// Stroke width is the sum of the scaled advances, rounded once at the end. Bitmap width is 8 times
// the scale per byte, so 5 characters at size 2 give 80.
int TextWidth(const Fonts& fonts, const TextStyle& style, std::string_view text) {
  if (const StrokeFont* font = fonts.Stroke(style.font))
    return Round(StrokeAdvance(*font, StrokeScale(style.font, style.size), text));
  return static_cast<int>(text.size()) * BitmapFont::kWidth * BitmapScale(style);
}

// Stroke height runs from the cap top down to the lowest descender, not to the baseline.
int TextHeight(const Fonts& fonts, const TextStyle& style) {
  if (const StrokeFont* font = fonts.Stroke(style.font))
    return Round((font->DescentBottom() - font->CapTop()) * StrokeScale(style.font, style.size));
  return fonts.console.Height() * BitmapScale(style);
}

std::vector<TextSegment> LayoutStrokeText(const Fonts& fonts, const TextStyle& style, int x, int y,
                                          std::string_view text) {
  std::vector<TextSegment> out;
  const StrokeFont* font = fonts.Stroke(style.font);
  if (!font) return out;
  const double s = StrokeScale(style.font, style.size);
  double pen = AlongOffset(style.horizontal, StrokeAdvance(*font, s, text));
  // Top puts the cap top at across 0. Center shifts up by half the cap height, and Bottom by the
  // full cap-top-to-descender height.
  const double across0 = AcrossOffset(style.vertical, font->CapHeight() * s / 2.0,
                                      (font->DescentBottom() - font->CapTop()) * s);
  // A font point's x is taken from the glyph's left bearing and added to the pen; its y is taken
  // from the cap top and added to across0; both are then rounded to pixels.
  auto to_screen = [&](const StrokeGlyph& g, double fx_unit, double fy_unit) {
    double fx, fy;
    Place(style, x, y, pen + (fx_unit - g.left) * s, across0 + (fy_unit - font->CapTop()) * s, fx, fy);
    return StrokePoint{Round(fx), Round(fy)};
  };
  for (unsigned char c : text) {
    const StrokeGlyph& g = GlyphOrBlank(*font, c);
    const bool dots_as_points = DotsWouldTouch(g, [&](StrokePoint p) { return to_screen(g, p.x, p.y); });
    int dots_middle = 0;  // twice the font row halfway between the dots
    if (dots_as_points) {
      std::vector<int> centres;
      for (const auto& stroke : g.strokes)
        if (IsDot(stroke)) centres.push_back(UnitBox(stroke).y0 + UnitBox(stroke).y1);
      // Integer division halves the sum of the outermost doubled centres: dots with y0+y1 of 4 and
      // 18 give 11, so the dot at 4 counts as upper.
      dots_middle = (*std::min_element(centres.begin(), centres.end()) +
                     *std::max_element(centres.begin(), centres.end())) / 2;
    }
    for (const auto& stroke : g.strokes) {
      if (dots_as_points && IsDot(stroke)) {
        // The centre's row rounds away from the middle of the dots, so
        // that a gap stays between them even at the smallest sizes.
        const Box b = UnitBox(stroke);
        const double along = pen + ((b.x0 + b.x1) / 2.0 - g.left) * s;
        const double across = across0 + ((b.y0 + b.y1) / 2.0 - font->CapTop()) * s;
        const bool upper = b.y0 + b.y1 < dots_middle;
        int sx, sy;
        Place(style, x, y, Round(along), static_cast<int>(upper ? std::floor(across) : std::ceil(across)), sx, sy);
        out.push_back({sx, sy, sx, sy});
        continue;
      }
      StrokePoint prev{};
      for (std::size_t i = 0; i < stroke.size(); ++i) {
        const StrokePoint q = to_screen(g, stroke[i].x, stroke[i].y);
        // A one-point stroke becomes a zero-length segment; longer strokes give one segment per
        // pair of neighbours, so 4 points give 3.
        if (stroke.size() == 1) out.push_back({q.x, q.y, q.x, q.y});
        if (i > 0) out.push_back({prev.x, prev.y, q.x, q.y});
        prev = q;
      }
    }
    // The pen stays a double, so each glyph's place is rounded once and rounding errors do not
    // build up along the line.
    pen += g.Advance() * s;
  }
  return out;
}

std::vector<TextPixel> LayoutBitmapText(const Fonts& fonts, const TextStyle& style, int x, int y,
                                        std::string_view text) {
  std::vector<TextPixel> out;
  // Empty when the style names a stroke font, while LayoutStrokeText is empty when it does not, so
  // the two layouts never both give output.
  if (fonts.Stroke(style.font)) return out;
  const BitmapFont& font = fonts.console;
  const int k = BitmapScale(style);
  const int cell_w = BitmapFont::kWidth * k, cell_h = font.Height() * k;
  // The bitmap box is one cell tall, so Center shifts up half a cell and Bottom a full cell.
  const int along0 = AlongOffset(style.horizontal, static_cast<int>(text.size()) * cell_w);
  const int across0 = AcrossOffset(style.vertical, cell_h / 2, cell_h);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    for (int fy = 0; fy < font.Height(); ++fy)
      for (int fx = 0; fx < BitmapFont::kWidth; ++fx) {
        if (!font.Pixel(c, fx, fy)) continue;
        // Each set font pixel becomes a k by k block, so at size 3 one font pixel gives 9
        // TextPixels.
        for (int a = 0; a < k; ++a)
          for (int b = 0; b < k; ++b) {
            int sx, sy;
            Place(style, x, y, along0 + static_cast<int>(i) * cell_w + fx * k + a, across0 + fy * k + b, sx, sy);
            out.push_back({sx, sy});
          }
      }
  }
  return out;
}

}  // namespace gfx
