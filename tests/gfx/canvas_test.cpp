// Drawing state and pixel rules of the graphics screen that the pictures
// alone would not pin down.

#include <gtest/gtest.h>

#include "gfx/canvas.h"
#include "gfx/test_fonts.h"

namespace gfx {
namespace {

// Counts pixels of any non-zero colour index, 0 being the background.
int CountLit(const Surface& s) {
  int n = 0;
  for (ColorIndex c : s.Pixels()) n += c != 0;
  return n;
}

TEST(Canvas, FullScreenIs640By480WithDefaults) {
  Canvas c(&testing::InstalledFonts());
  EXPECT_EQ(c.GetMaxX(), 639);
  EXPECT_EQ(c.GetMaxY(), 479);
  EXPECT_EQ(c.GetColor(), 15);
  EXPECT_EQ(c.GetLineWidth(), kNormalWidth);
  EXPECT_EQ(c.GetTextStyle().font, FontId::Default);
  EXPECT_EQ(c.GetTextStyle().size, 1);
  const ViewPort v = c.GetViewSettings();
  EXPECT_EQ(v.x1, 0);
  EXPECT_EQ(v.x2, 639);
  EXPECT_EQ(v.y2, 479);
  EXPECT_TRUE(v.clip);
}

// The pixel set at the old viewport's (0,0) sits at screen (5,5). After Reset the viewport is the
// whole screen again, so GetPixel(5,5) reads it back.
TEST(Canvas, ResetRestoresEverySettingButKeepsPixels) {
  Canvas c(nullptr, 20, 20);
  c.SetColor(4);
  c.SetLineStyle(LineStyle::Dashed, 0, kThickWidth);
  c.SetTextStyle(FontId::Small, TextDirection::Vertical, 4);
  c.SetViewPort(5, 5, 10, 10, false);
  c.MoveTo(3, 3);
  c.PutPixel(0, 0, 9);
  c.Reset();
  EXPECT_EQ(c.GetColor(), 15);
  EXPECT_EQ(c.GetLineStyle(), LineStyle::Solid);
  EXPECT_EQ(c.GetLineWidth(), kNormalWidth);
  EXPECT_EQ(c.GetTextStyle().direction, TextDirection::Horizontal);
  EXPECT_EQ(c.GetViewSettings().x1, 0);
  EXPECT_EQ(c.GetX(), 0);
  EXPECT_EQ(c.GetPixel(5, 5), 9);  // drawn at the old viewport's origin
  EXPECT_EQ(c.GetPixel(-5, -5), 0);
}

TEST(Canvas, LinesIncludeBothEndsInEitherDirection) {
  struct Case {
    int x1, y1, x2, y2;
  } cases[] = {{2, 3, 17, 9}, {17, 9, 2, 3}, {5, 1, 5, 18}, {1, 1, 1, 1}, {0, 19, 19, 0}};
  for (const Case& k : cases) {
    Canvas c(nullptr, 20, 20);
    c.Line(k.x1, k.y1, k.x2, k.y2);
    EXPECT_EQ(c.GetPixel(k.x1, k.y1), 15);
    EXPECT_EQ(c.GetPixel(k.x2, k.y2), 15);
    // One pixel per step along the longer axis, plus one: (2,3) to (17,9) gives max(15,6)+1 = 16,
    // and the single point (1,1) gives 1.
    const int expected = std::max(std::abs(k.x2 - k.x1), std::abs(k.y2 - k.y1)) + 1;
    EXPECT_EQ(CountLit(c.Pixels()), expected) << k.x1 << "," << k.y1 << " to " << k.x2 << "," << k.y2;
  }
}

TEST(Canvas, ThickLinesSpreadAcrossTheirMainDirection) {
  Canvas c(nullptr, 20, 20);
  c.SetLineStyle(LineStyle::Solid, 0, kThickWidth);
  c.Line(2, 10, 17, 10);
  for (int y : {9, 10, 11}) EXPECT_EQ(c.GetPixel(2, y), 15);
  EXPECT_EQ(c.GetPixel(1, 10), 0);
  // Each of the 16 columns from x=2 to 17 gets the rows 9, 10 and 11, giving 48.
  EXPECT_EQ(CountLit(c.Pixels()), 16 * 3);
}

TEST(Canvas, UnsupportedWidthLeavesLineSettingsAsTheyWere) {
  Canvas c(nullptr, 20, 20);
  c.SetLineStyle(LineStyle::Solid, 0, kThickWidth);
  // Width 0 is refused and the whole call is dropped, so the style stays Solid as well.
  c.SetLineStyle(LineStyle::Dashed, 0, 0);
  EXPECT_EQ(c.GetLineWidth(), kThickWidth);
  EXPECT_EQ(c.GetLineStyle(), LineStyle::Solid);
}

TEST(Canvas, DashPatternRestartsAtEachLine) {
  Canvas c(nullptr, 40, 4);
  c.SetLineStyle(LineStyle::Dashed, 0, kNormalWidth);
  c.Line(0, 0, 39, 0);
  c.Line(39, 2, 0, 2);
  for (int i = 0; i < 16; ++i) {
    // The pattern is read from bit 15 down: pixels 0 to 4 on, 5 to 7 off, 8 to 12 on, 13 to 15
    // off. The second line, drawn leftward, restarts it at x=39.
    const bool on = (0xF8F8 >> (15 - i)) & 1;
    EXPECT_EQ(c.GetPixel(i, 0) != 0, on) << i;
    EXPECT_EQ(c.GetPixel(39 - i, 2) != 0, on) << i;
  }
}

TEST(Canvas, LineToDrawsFromAndMovesTheCurrentPosition) {
  Canvas c(nullptr, 20, 20);
  c.MoveTo(1, 1);
  c.LineTo(1, 5);
  EXPECT_EQ(c.GetX(), 1);
  EXPECT_EQ(c.GetY(), 5);
  c.LineTo(6, 5);
  EXPECT_EQ(c.GetPixel(1, 3), 15);
  EXPECT_EQ(c.GetPixel(4, 5), 15);
  c.Line(10, 10, 12, 12);  // Line leaves the position alone
  EXPECT_EQ(c.GetX(), 6);
}

TEST(Canvas, CircleHasFourfoldSymmetryAndExactRadius) {
  for (int r : {1, 4, 9, 30}) {
    Canvas c(nullptr, 80, 80);
    c.Circle(40, 40, r);
    EXPECT_EQ(c.GetPixel(40 + r, 40), 15);
    EXPECT_EQ(c.GetPixel(40, 40 - r), 15);
    EXPECT_EQ(c.GetPixel(40 + r + 1, 40), 0);
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 80; ++x) {
        // With the centre at 40, x and 80-x mirror each other; the next check compares across the
        // diagonal.
        ASSERT_EQ(c.GetPixel(x, y), c.GetPixel(80 - x, y)) << r;
        ASSERT_EQ(c.GetPixel(x, y), c.GetPixel(y, x)) << r;
      }
  }
}

TEST(Canvas, FarAwayCoordinatesAreSafeAndClipped) {
  Canvas c(nullptr, 16, 16);
  c.Line(-2147483647, 8, 2147483647, 8);
  c.Line(8, 32767, 8, -32768);
  c.Circle(-1000000, -1000000, 5);
  // This circle lies entirely outside the 16 by 16 surface, as does the one at -1000000.
  c.Circle(8, 8, 1000000);
  c.PutPixel(16, 0, 4);
  c.PutPixel(-1, 0, 4);
  EXPECT_EQ(c.GetPixel(0, 8), 15);
  EXPECT_EQ(c.GetPixel(15, 8), 15);
  EXPECT_EQ(c.GetPixel(8, 0), 15);
  // The row y=8 (16 pixels) plus the column x=8 (16) share (8,8), giving 31. The circles and the
  // off-screen PutPixel calls add nothing.
  EXPECT_EQ(CountLit(c.Pixels()), 31);
}

TEST(Canvas, ViewportShiftsCoordinatesAndClipsWhenAsked) {
  Canvas c(nullptr, 20, 20);
  c.SetViewPort(5, 5, 9, 9, true);
  c.PutPixel(0, 0, 2);
  c.PutPixel(6, 0, 2);  // outside the viewport: clipped
  // Row 2 maps to screen row 7, and the line is cut to screen x 5 to 9.
  c.Line(-3, 2, 10, 2);
  EXPECT_EQ(c.Pixels().At(5, 5), 2);
  EXPECT_EQ(c.Pixels().At(11, 5), 0);
  EXPECT_EQ(c.Pixels().At(4, 7), 0);
  EXPECT_EQ(c.Pixels().At(5, 7), 15);
  EXPECT_EQ(c.Pixels().At(9, 7), 15);
  EXPECT_EQ(c.Pixels().At(10, 7), 0);
  EXPECT_EQ(c.GetPixel(0, 0), 2);  // read relative to the viewport too

  c.SetViewPort(5, 5, 9, 9, false);
  c.PutPixel(6, 0, 3);  // clipping off: only the screen edge counts
  EXPECT_EQ(c.Pixels().At(11, 5), 3);
}

TEST(Canvas, ClearViewPortBlanksOnlyTheViewport) {
  Canvas c(nullptr, 20, 20);
  c.Pixels().Fill(7);
  c.SetViewPort(2, 3, 4, 5, true);
  c.ClearViewPort();
  EXPECT_EQ(c.Pixels().At(2, 3), 0);
  EXPECT_EQ(c.Pixels().At(4, 5), 0);
  // The cleared corners (2,3) to (4,5) are inclusive; (5,5) and (2,6) lie just outside and keep 7.
  EXPECT_EQ(c.Pixels().At(5, 5), 7);
  EXPECT_EQ(c.Pixels().At(2, 6), 7);
}

TEST(Canvas, ColoursAreTakenModulo16) {
  Canvas c(nullptr, 4, 4);
  // 20 mod 16 = 4, and below 31 mod 16 = 15.
  c.SetColor(20);
  EXPECT_EQ(c.GetColor(), 4);
  c.PutPixel(1, 1, 31);
  EXPECT_EQ(c.GetPixel(1, 1), 15);
}

TEST(Canvas, TextDoesNotMoveThePositionAndUsesTheColour) {
  Canvas c(&testing::InstalledFonts(), 100, 30);
  c.MoveTo(7, 8);
  c.SetColor(14);
  c.SetTextStyle(FontId::Small, TextDirection::Horizontal, 4);
  c.OutTextXY(2, 2, "E");
  EXPECT_EQ(c.GetX(), 7);
  int yellow = 0;
  for (ColorIndex p : c.Pixels().Pixels()) yellow += p == 14;
  EXPECT_GT(yellow, 10);
  // Every lit pixel has colour 14, so nothing but the glyph was drawn.
  EXPECT_EQ(CountLit(c.Pixels()), yellow);
}

TEST(Canvas, NamesItsDriverForThePrinterDump) {
  EXPECT_EQ(Canvas::kDriverName, "EGAVGA");
  EXPECT_EQ(Canvas::kGraphMode, 2);
}

}  // namespace
}  // namespace gfx
