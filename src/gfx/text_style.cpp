#include "gfx/text_style.h"

#include <algorithm>
#include <cmath>

namespace gfx {
namespace {

int Round(double v) { return static_cast<int>(std::floor(v + 0.5)); }

const StrokeGlyph& GlyphOrBlank(const StrokeFont& font, unsigned char c) {
  const StrokeGlyph* g = font.Glyph(c);
  return g ? *g : *font.Glyph(' ');
}

double StrokeAdvance(const StrokeFont& font, double scale, std::string_view text) {
  double w = 0;
  for (unsigned char c : text) w += GlyphOrBlank(font, c).Advance() * scale;
  return w;
}

int BitmapScale(const TextStyle& style) { return std::clamp(style.size, 1, 10); }

// Offsets (along, across) of the anchor inside the text box.
template <typename T>
T AlongOffset(HorizontalJustify j, T width) {
  switch (j) {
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
  if (style.direction == TextDirection::Vertical) {
    sx = x + across;
    sy = y - along;
  } else {
    sx = x + along;
    sy = y + across;
  }
}

}  // namespace

int TextWidth(const Fonts& fonts, const TextStyle& style, std::string_view text) {
  if (const StrokeFont* font = fonts.Stroke(style.font))
    return Round(StrokeAdvance(*font, StrokeScale(style.font, style.size), text));
  return static_cast<int>(text.size()) * BitmapFont::kWidth * BitmapScale(style);
}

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
  const double across0 = AcrossOffset(style.vertical, font->CapHeight() * s / 2.0,
                                      (font->DescentBottom() - font->CapTop()) * s);
  for (unsigned char c : text) {
    const StrokeGlyph& g = GlyphOrBlank(*font, c);
    for (const auto& stroke : g.strokes) {
      int px = 0, py = 0;
      for (std::size_t i = 0; i < stroke.size(); ++i) {
        double fx, fy;
        Place(style, x, y, pen + (stroke[i].x - g.left) * s, across0 + (stroke[i].y - font->CapTop()) * s, fx, fy);
        const int qx = Round(fx), qy = Round(fy);
        if (stroke.size() == 1) out.push_back({qx, qy, qx, qy});
        if (i > 0) out.push_back({px, py, qx, qy});
        px = qx;
        py = qy;
      }
    }
    pen += g.Advance() * s;
  }
  return out;
}

std::vector<TextPixel> LayoutBitmapText(const Fonts& fonts, const TextStyle& style, int x, int y,
                                        std::string_view text) {
  std::vector<TextPixel> out;
  if (fonts.Stroke(style.font)) return out;
  const BitmapFont& font = fonts.console;
  const int k = BitmapScale(style);
  const int cell_w = BitmapFont::kWidth * k, cell_h = font.Height() * k;
  const int along0 = AlongOffset(style.horizontal, static_cast<int>(text.size()) * cell_w);
  const int across0 = AcrossOffset(style.vertical, cell_h / 2, cell_h);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    for (int fy = 0; fy < font.Height(); ++fy)
      for (int fx = 0; fx < BitmapFont::kWidth; ++fx) {
        if (!font.Pixel(c, fx, fy)) continue;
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
