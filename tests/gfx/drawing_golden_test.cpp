// Reference pictures of the drawing operations on small canvases.

#include <gtest/gtest.h>

#include <functional>

#include "gfx/canvas.h"
#include "gfx/golden.h"
#include "gfx/test_fonts.h"

namespace gfx {
namespace {

// One golden case: name serves as both the test name and the reference picture's name, width and
// height size a fresh canvas, and draw paints on it.
struct DrawCase {
  const char* name;
  int width, height;
  std::function<void(Canvas&)> draw;
};

// GoogleTest calls this to print a failing parameter, so a case shows by its name rather than as
// raw bytes.
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

// Draws 16 spokes from the centre, each reaching 20 pixels along x or y at slopes 0, 7/20, 1 and
// 20/7 in turn, so every octant of line drawing and both directions along each axis appear.
void Star(Canvas& c) {
  const int cx = c.GetMaxX() / 2, cy = c.GetMaxY() / 2;
  const int ends[][2] = {{20, 0}, {20, 7}, {20, 20}, {7, 20}, {0, 20}, {-7, 20}, {-20, 20}, {-20, 7},
                         {-20, 0}, {-20, -7}, {-20, -20}, {-7, -20}, {0, -20}, {7, -20}, {20, -20}, {20, -7}};
  // Colours run from 1 to 16, one per spoke, so each spoke can be told apart in the picture.
  int color = 1;
  for (const auto& e : ends) {
    c.SetColor(color++);
    c.Line(cx, cy, cx + e[0], cy + e[1]);
  }
}

const DrawCase kCases[] = {
    {"line_directions", 48, 48, Star},
    {"line_dashed", 48, 48,
     [](Canvas& c) {
       // Dashed lines going horizontal, sloped and vertical (drawn upward from row 45 to row 10),
       // then one thick dashed line.
       c.SetLineStyle(LineStyle::Dashed, 0, kNormalWidth);
       c.Line(2, 2, 45, 2);
       c.Line(2, 6, 45, 30);
       c.Line(2, 45, 2, 10);
       c.SetLineStyle(LineStyle::Dashed, 0, kThickWidth);
       c.Line(10, 40, 45, 40);
     }},
    {"line_thick", 48, 48,
     [](Canvas& c) {
       // Thick red lines: horizontal, shallow, steep, and a vertical one drawn from bottom to top.
       c.SetLineStyle(LineStyle::Solid, 0, kThickWidth);
       c.SetColor(color::Red);
       c.Line(3, 3, 44, 3);
       c.Line(3, 10, 44, 25);
       c.Line(10, 30, 20, 45);
       c.Line(40, 44, 40, 30);
     }},
    {"line_to_polyline", 48, 48,
     [](Canvas& c) {
       c.SetColor(color::Yellow);
       // Starts left of the canvas, so the first segment is cut at x = 0. Points alternate between
       // row 39 (x/5 even) and row 9 (x/5 odd): x = 0 gives 39, x = 5 gives 9, and the last point,
       // x = 50, lies past the right edge of this 48-wide canvas.
       c.MoveTo(-5, 40);
       for (int x = 0; x <= 50; x += 5) c.LineTo(x, 24 + ((x / 5) % 2 ? -15 : 15));
     }},
    {"circles", 64, 48,
     [](Canvas& c) {
       // Radii 0 to 8 side by side. Each centre moves on by the diameter plus 4, giving centres 4,
       // 8, 14, 22, 32 and 46, so the larger green circle at 48 overlaps the radius-8 one.
       int x = 4;
       for (int r : {0, 1, 2, 3, 5, 8}) {
         c.SetColor(color::White);
         c.Circle(x, 24, r);
         x += 2 * r + 4;
       }
       c.SetColor(color::LightGreen);
       c.Circle(48, 24, 14);
     }},
    {"circles_thick", 48, 48,
     [](Canvas& c) {
       // Thick outlines on a radius-1 and a radius-12 circle.
       c.SetLineStyle(LineStyle::Solid, 0, kThickWidth);
       c.SetColor(color::LightGreen);
       c.Circle(10, 10, 1);
       c.Circle(30, 24, 12);
       c.SetLineStyle(LineStyle::Dashed, 0, kNormalWidth);  // circles stay solid
       c.SetColor(color::Yellow);
       c.Circle(10, 36, 6);
     }},
    {"mark_styles", 64, 24,
     [](Canvas& c) {
       // A data point mark: pixel, small circle, outer circle.
       for (int style = 0; style <= 10; ++style) {
         // Styles 0 to 5 go on row 6 and styles 6 to 10 on row 17, six columns apart. Style 0 is
         // the bare pixel. Styles 1 to 5 add a white circle of radius style. Styles 6 to 10 add a
         // yellow radius-1 circle plus a white one of radius style - 3; style 7, for example, sits
         // at (45, 17) with white radius 4.
         const int x = 3 + style * 6, y = style > 5 ? 17 : 6;
         c.PutPixel(x, y, color::Yellow);
         if (style >= 6) {
           c.SetColor(color::Yellow);
           c.Circle(x, y, 1);
         }
         c.SetColor(color::White);
         if (style >= 1) c.Circle(x, y, style <= 5 ? style : style - 3);
       }
     }},
    {"clipping_screen_edges", 32, 32,
     [](Canvas& c) {
       c.SetColor(color::Cyan);
       // Endpoints lie tens of thousands of pixels outside the 32x32 canvas, so only the in-canvas
       // piece of each line may appear.
       c.Line(-100, 5, 200, 5);
       c.Line(16, -50000, 16, 50000);
       c.Line(-40000, -40000, 40000, 40000);
       // A thick line on the last row and a circle centred on the corner, both partly off the
       // canvas.
       c.SetLineStyle(LineStyle::Solid, 0, kThickWidth);
       c.Line(0, 31, 31, 31);
       c.Circle(0, 0, 10);
     }},
    {"viewport_clip_and_clear", 48, 48,
     [](Canvas& c) {
       c.SetColor(color::Blue);
       // Blue stripes on every even row fill the canvas, so the cleared viewport rectangle shows
       // as a blank hole.
       for (int y = 0; y < 48; y += 2) c.Line(0, y, 47, y);
       c.SetViewPort(10, 10, 37, 29, true);
       c.ClearViewPort();
       c.SetColor(color::White);
       c.Line(-5, -5, 40, 40);  // relative to the viewport, cut at its edges
       // Back to the whole canvas; the corner pixel at (47, 47) shows the full area is drawable
       // again.
       c.SetViewPort(0, 0, 47, 47, true);
       c.PutPixel(47, 47, color::LightRed);
     }},
    {"text_small_horizontal", 200, 40,
     [](Canvas& c) {
       c.SetTextStyle(FontId::Small, TextDirection::Horizontal, 4);
       c.OutTextXY(2, 2, "Zoom : - 8 Agjy");
       c.OutTextXY(2, 12, "A :   1.000000000000000");
       c.SetTextStyle(FontId::Small, TextDirection::Horizontal, 6);
       c.OutTextXY(2, 24, "y = A + B*x");
     }},
    {"text_vertical", 40, 100,
     [](Canvas& c) {
       // The axes cross at (10, 90), the anchor of the first vertical label, so the picture shows
       // where vertical text sits relative to its anchor.
       c.SetColor(color::White);
       c.Line(10, 0, 10, 99);
       c.Line(0, 90, 39, 90);
       c.SetTextStyle(FontId::Small, TextDirection::Vertical, 4);
       c.OutTextXY(10, 90, "1.5E+0003");
       c.SetTextStyle(FontId::Triplex, TextDirection::Vertical, 2);
       c.OutTextXY(22, 90, "Time");
     }},
    {"text_triplex_title", 320, 60,
     [](Canvas& c) {
       c.SetColor(color::White);
       c.SetTextStyle(FontId::Triplex, TextDirection::Horizontal, 4);
       c.OutTextXY(5, 5, "Rational Fit");
       // The gray lines on rows 5 and 35 frame the title; font_test checks the same bounds for
       // size-4 triplex.
       c.SetColor(color::DarkGray);
       c.Line(0, 35, 319, 35);
       c.Line(0, 5, 319, 5);
     }},
    {"text_centred", 200, 80,
     [](Canvas& c) {
       c.SetTextJustify(HorizontalJustify::Center, VerticalJustify::Center);
       c.SetColor(color::LightRed);
       c.SetTextStyle(FontId::Triplex, TextDirection::Horizontal, 4);
       c.OutTextXY(100, 30, "Varnoquil");
       c.SetColor(color::White);
       c.SetTextStyle(FontId::Triplex, TextDirection::Horizontal, 2);
       c.OutTextXY(100, 62, "Version 5.15");
       // Yellow pixels drawn over the text mark the two anchors against their centred strings.
       c.PutPixel(100, 30, color::Yellow);
       c.PutPixel(100, 62, color::Yellow);
     }},
    {"text_default_font", 120, 40,
     [](Canvas& c) {
       // No style is set before this call, so this line uses the canvas's initial text settings;
       // the byte 0xE5 lies outside printable ASCII.
       c.OutTextXY(0, 0, "Ab\xE5");
       c.SetTextStyle(FontId::Default, TextDirection::Horizontal, 2);
       c.OutTextXY(30, 4, "Q");
       c.SetTextStyle(FontId::Default, TextDirection::Vertical, 1);
       // Anchored on the bottom row of the 40-high canvas.
       c.OutTextXY(60, 39, "up");
     }},
};

class DrawingGolden : public ::testing::TestWithParam<DrawCase> {};

TEST_P(DrawingGolden, MatchesReference) {
  const DrawCase& c = GetParam();
  // Each case gets a fresh canvas, so no colour, line style, viewport or text setting carries over
  // from one case to the next.
  Canvas canvas(&testing::InstalledFonts(), c.width, c.height);
  c.draw(canvas);
  EXPECT_GOLDEN(canvas.Pixels(), c.name);
}

// Names each instance after its case; GoogleTest accepts only letters, digits and underscores
// here, and every case name keeps to them.
INSTANTIATE_TEST_SUITE_P(Cases, DrawingGolden, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gfx
