#pragma once
// The graphics screen: a surface of colour indices with the drawing state
// and operations of the classic PC graphics library that the viewer is
// written against.
//
// Contract
// - Coordinates are pixels, column x rightwards and row y downwards, taken
//   relative to the current viewport's top-left corner (the whole screen
//   unless SetViewPort changed it).
// - Nothing is ever drawn outside the screen; with the viewport's clipping
//   on (the default) nothing is drawn outside the viewport either.
// - Reset() gives the state of a freshly entered graphics mode: colour 15,
//   solid lines of normal width, the default font horizontal at size 1,
//   left/top justification, the whole screen as viewport with clipping on,
//   the current position at (0, 0). It does not clear the pixels.
// - Colours are taken modulo 16.
// - Text is drawn in the current colour with thin solid strokes, whatever
//   the line style (see text_style.h for placement).

#include <cstdint>
#include <string_view>

#include "gfx/fonts.h"
#include "gfx/raster.h"
#include "gfx/surface.h"
#include "gfx/text_style.h"

namespace gfx {

enum class LineStyle { Solid = 0, Dotted = 1, Center = 2, Dashed = 3, User = 4 };

inline constexpr int kNormalWidth = 1;
inline constexpr int kThickWidth = 3;

struct ViewPort {
  int x1, y1, x2, y2;  // absolute screen pixels, inclusive
  bool clip;
};

class Canvas {
 public:
  // `fonts` must outlive the canvas; with nullptr, text draws nothing.
  explicit Canvas(const Fonts* fonts, int width = kScreenWidth, int height = kScreenHeight);

  void Reset();
  // Clears the whole screen to colour 0 and puts the current position at
  // the viewport's origin; the viewport stays.
  void ClearDevice();

  int GetMaxX() const { return surface_.Width() - 1; }
  int GetMaxY() const { return surface_.Height() - 1; }

  void SetColor(int color) { color_ = static_cast<ColorIndex>(color & 0x0F); }
  int GetColor() const { return color_; }

  // `pattern` counts only for LineStyle::User (bit 15 = first pixel).
  // Width 1 is normal and 3 thick; any other width leaves the line
  // settings as they were.
  void SetLineStyle(LineStyle style, std::uint16_t pattern, int width);
  LineStyle GetLineStyle() const { return line_style_; }
  int GetLineWidth() const { return pen_.thick ? kThickWidth : kNormalWidth; }

  void Line(int x1, int y1, int x2, int y2);
  void MoveTo(int x, int y);
  // A line from the current position, which then moves to (x, y).
  void LineTo(int x, int y);
  int GetX() const { return cur_x_; }
  int GetY() const { return cur_y_; }

  void Circle(int x, int y, int radius);

  void PutPixel(int x, int y, int color);
  // 0 for a pixel outside the screen.
  int GetPixel(int x, int y) const;

  // Sizes are limited to 1..10.
  void SetTextStyle(FontId font, TextDirection direction, int size);
  void SetTextJustify(HorizontalJustify horizontal, VerticalJustify vertical);
  const TextStyle& GetTextStyle() const { return text_; }
  // Draws text at (x, y) in the current colour and text style; the current
  // position does not move.
  void OutTextXY(int x, int y, std::string_view text);
  int TextWidth(std::string_view text) const;
  int TextHeight() const;

  // The corners are absolute screen pixels, cut to the screen; corners in
  // the wrong order are swapped. The current position moves to (0, 0).
  void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
  ViewPort GetViewSettings() const { return view_; }
  // Fills the viewport with colour 0 and puts the current position at (0, 0).
  void ClearViewPort();

  // Names the printer dump looks for: the graphics "driver" and its mode.
  static constexpr std::string_view kDriverName = "EGAVGA";
  static constexpr int kGraphMode = 2;  // 640 x 480, 16 colours

  const Surface& Pixels() const { return surface_; }
  Surface& Pixels() { return surface_; }

 private:
  ClipRect Clip() const;

  const Fonts* fonts_;
  Surface surface_;
  ColorIndex color_ = 15;
  LineStyle line_style_ = LineStyle::Solid;
  Pen pen_;
  TextStyle text_;
  ViewPort view_{};
  int cur_x_ = 0, cur_y_ = 0;
};

}  // namespace gfx
