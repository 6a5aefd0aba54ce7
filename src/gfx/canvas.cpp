/*
 * Keeps graphics state (colour, line pattern and width, text style, viewport and current position)
 * and draws on a surface through the rasterizers. Coordinates given to drawing calls are relative
 * to the viewport's top-left corner and are clipped to the viewport when its clip flag is set,
 * otherwise to the whole surface. Reset restores the defaults, and setting the viewport or
 * clearing it or the device sends the current position back to the origin.
 */
#include "gfx/canvas.h"

#include <algorithm>

namespace gfx {
namespace {

// Maps a line style to its 16-bit pattern; only User takes the caller's pattern.
std::uint16_t PatternOf(LineStyle style, std::uint16_t user) {
  switch (style) {
    case LineStyle::Solid: return 0xFFFF;
    case LineStyle::Dotted: return 0xCCCC;
    case LineStyle::Center: return 0xFC78;
    case LineStyle::Dashed: return 0xF8F8;
    case LineStyle::User: return user;
  }
  return 0xFFFF;
}

}  // namespace

Canvas::Canvas(const Fonts* fonts, int width, int height) : fonts_(fonts), surface_(width, height) { Reset(); }

void Canvas::Reset() {
  color_ = 15;
  line_style_ = LineStyle::Solid;
  pen_ = Pen{};
  text_ = TextStyle{};
  view_ = ViewPort{0, 0, GetMaxX(), GetMaxY(), true};
  cur_x_ = cur_y_ = 0;
}

void Canvas::ClearDevice() {
  surface_.Fill(0);
  cur_x_ = cur_y_ = 0;
}

void Canvas::SetLineStyle(LineStyle style, std::uint16_t pattern, int width) {
  // A width other than normal or thick leaves the whole style unchanged, not just the width.
  if (width != kNormalWidth && width != kThickWidth) return;
  line_style_ = style;
  pen_.pattern = PatternOf(style, pattern);
  pen_.thick = width == kThickWidth;
}

ClipRect Canvas::Clip() const {
  if (view_.clip) return {view_.x1, view_.y1, view_.x2, view_.y2};
  return {0, 0, GetMaxX(), GetMaxY()};
}

void Canvas::Line(int x1, int y1, int x2, int y2) {
  Pen pen = pen_;
  pen.color = color_;
  RasterLine(surface_, Clip(), x1 + view_.x1, y1 + view_.y1, x2 + view_.x1, y2 + view_.y1, pen);
}

void Canvas::MoveTo(int x, int y) {
  cur_x_ = x;
  cur_y_ = y;
}

void Canvas::LineTo(int x, int y) {
  Line(cur_x_, cur_y_, x, y);
  MoveTo(x, y);
}

void Canvas::Circle(int x, int y, int radius) {
  Pen pen = pen_;
  pen.color = color_;
  RasterCircle(surface_, Clip(), x + view_.x1, y + view_.y1, radius, pen);
}

void Canvas::PutPixel(int x, int y, int color) {
  // Only the low 4 bits of the colour are kept.
  const int ax = x + view_.x1, ay = y + view_.y1;
  if (Clip().Contains(ax, ay)) surface_.Set(ax, ay, static_cast<ColorIndex>(color & 0x0F));
}

int Canvas::GetPixel(int x, int y) const { return surface_.At(x + view_.x1, y + view_.y1); }

void Canvas::SetTextStyle(FontId font, TextDirection direction, int size) {
  text_.font = font;
  text_.direction = direction;
  text_.size = std::clamp(size, 1, 10);
}

void Canvas::SetTextJustify(HorizontalJustify horizontal, VerticalJustify vertical) {
  text_.horizontal = horizontal;
  text_.vertical = vertical;
}

void Canvas::OutTextXY(int x, int y, std::string_view text) {
  if (!fonts_) return;
  const int ax = x + view_.x1, ay = y + view_.y1;
  const ClipRect clip = Clip();
  // Text ignores the current line style: it uses a default pen with only the colour set.
  Pen pen;
  pen.color = color_;
  // Both layouts are drawn, stroke segments as lines and bitmap pixels one by one, under the same
  // clip.
  for (const TextSegment& s : LayoutStrokeText(*fonts_, text_, ax, ay, text))
    RasterLine(surface_, clip, s.x1, s.y1, s.x2, s.y2, pen);
  for (const TextPixel& p : LayoutBitmapText(*fonts_, text_, ax, ay, text))
    if (clip.Contains(p.x, p.y)) surface_.Set(p.x, p.y, color_);
}

int Canvas::TextWidth(std::string_view text) const { return fonts_ ? gfx::TextWidth(*fonts_, text_, text) : 0; }

int Canvas::TextHeight() const { return fonts_ ? gfx::TextHeight(*fonts_, text_) : 0; }

void Canvas::SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  // Corners given in either order are sorted, then clamped into 0..GetMaxX and 0..GetMaxY, so the
  // viewport always lies on the surface.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  view_ = ViewPort{std::clamp(x1, 0, GetMaxX()), std::clamp(y1, 0, GetMaxY()), std::clamp(x2, 0, GetMaxX()),
                   std::clamp(y2, 0, GetMaxY()), clip};
  cur_x_ = cur_y_ = 0;
}

void Canvas::ClearViewPort() {
  surface_.FillRect(view_.x1, view_.y1, view_.x2, view_.y2, 0);
  cur_x_ = cur_y_ = 0;
}

}  // namespace gfx
