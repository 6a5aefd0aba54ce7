// The emulated text screen: cells, window, cursor, colours and rendering.

#include <gtest/gtest.h>

#include "gfx/golden.h"
#include "gfx/test_fonts.h"
#include "gfx/text_render.h"
#include "gfx/text_screen.h"

namespace gfx {
namespace {

// A fresh screen is 80 by 25 cells of blanks with attribute 0x07, and the window is the whole
// screen.
TEST(TextScreen, StartsBlankLightGreyOnBlackWithTheCursorHome) {
  TextScreen t;
  EXPECT_EQ(t.At(1, 1), (Cell{' ', 0x07}));
  EXPECT_EQ(t.At(80, 25), (Cell{' ', 0x07}));
  EXPECT_EQ(t.GetWindow(), (TextWindow{1, 1, 80, 25}));
  EXPECT_EQ(t.WhereX(), 1);
  EXPECT_TRUE(t.CursorVisible());
}

// The background fills the high nibble of the attribute and the text colour the low one, so
// background 1 and colour 14 give 0x1E. Colour 15 + 128 keeps its 0x80 bit and gives 0x9F, and
// background 9 is refused.
TEST(TextScreen, ColoursMakeTheAttribute) {
  TextScreen t;
  t.TextBackground(1);
  t.TextColor(14);
  EXPECT_EQ(t.TextAttr(), 0x1E);
  t.TextColor(15 + 128);
  EXPECT_EQ(t.TextAttr(), 0x9F);
  t.TextBackground(9);  // only 0..7
  EXPECT_EQ(t.TextAttr(), 0x9F);
}

TEST(TextScreen, WindowMakesPositionsRelativeAndClearsOnlyItself) {
  TextScreen t;
  t.TextBackground(1);
  t.ClrScr();
  t.Window(2, 2, 79, 23);
  t.TextBackground(0);
  t.TextColor(14);
  t.ClrScr();
  // Outside the window the first clear's 0x17 survives, while inside it the second clear wrote
  // 0x0E.
  EXPECT_EQ(t.At(1, 1).attr, 0x17);
  EXPECT_EQ(t.At(2, 2).attr, 0x0E);
  EXPECT_EQ(t.At(79, 23).attr, 0x0E);
  EXPECT_EQ(t.At(80, 23).attr, 0x17);
  // GotoXY is window-relative, so (2, 6) in a window at (2, 2) is screen column 3, row 7. After 16
  // characters WhereX gives 18 in the window, while CursorColumn gives 19 on the screen.
  t.GotoXY(2, 6);
  t.Write("Enter X Label : ");
  EXPECT_EQ(t.RowText(7).substr(0, 20), "  Enter X Label :   ");
  EXPECT_EQ(t.WhereX(), 18);
  EXPECT_EQ(t.CursorColumn(), 19);
  EXPECT_EQ(t.CursorRow(), 7);
}

TEST(TextScreen, OutOfRangeCallsAreIgnored) {
  TextScreen t;
  // Only the first window is valid. In its 11 by 3 area x = 12 and y = 4 are out of range, so of
  // the moves only GotoXY(3, 2) takes effect.
  t.Window(10, 10, 20, 12);
  t.Window(0, 1, 80, 25);
  t.Window(5, 5, 4, 6);
  t.Window(1, 1, 81, 25);
  EXPECT_EQ(t.GetWindow(), (TextWindow{10, 10, 20, 12}));
  t.GotoXY(3, 2);
  t.GotoXY(12, 1);
  t.GotoXY(1, 4);
  t.GotoXY(0, 1);
  EXPECT_EQ(t.WhereX(), 3);
  EXPECT_EQ(t.WhereY(), 2);
  EXPECT_EQ(t.At(0, 0), Cell{});
  EXPECT_EQ(t.At(81, 1), Cell{});
}

TEST(TextScreen, WriteWrapsAndScrollsInsideTheWindow) {
  TextScreen t;
  t.Window(1, 1, 5, 2);
  t.Write("abcdefgh");
  EXPECT_EQ(t.RowText(1).substr(0, 6), "abcde ");
  EXPECT_EQ(t.RowText(2).substr(0, 6), "fgh   ");
  t.Write("ij");  // filling the last column moves on at once, scrolling
  EXPECT_EQ(t.RowText(1).substr(0, 6), "fghij ");
  EXPECT_EQ(t.RowText(2).substr(0, 6), "      ");
  // After the scroll the cursor is at row 2, column 1. The CR LF after XY scrolls again, and row 3
  // lies outside the window, so it stays blank.
  t.Write("XY\r\nZ");
  EXPECT_EQ(t.RowText(1).substr(0, 6), "XY    ");
  EXPECT_EQ(t.RowText(2).substr(0, 6), "Z     ");
  EXPECT_EQ(t.RowText(3).substr(0, 6), "      ");
}

TEST(TextScreen, ControlCharactersActOrShowAsGlyphs) {
  TextScreen t;
  // Backspace steps back, so X overwrites b, and the bell changes no cell. PutGlyphs instead
  // stores the control bytes as characters.
  t.Write("ab\bX\a");
  EXPECT_EQ(t.RowText(1).substr(0, 3), "aX ");
  t.GotoXY(1, 2);
  t.PutGlyphs("\x01\r\n");
  EXPECT_EQ(t.RowText(2).substr(0, 4), "\x01\r\n ");
}

TEST(TextScreen, ClrEolBlanksToTheWindowEdge) {
  TextScreen t;
  t.Write(std::string(80, 'x'));
  t.Window(1, 1, 40, 25);
  t.GotoXY(10, 1);
  t.TextBackground(2);
  // Background 2 over colour 7 gives 0x27, which is written from column 10 up to the window edge
  // at 40.
  t.ClrEol();
  EXPECT_EQ(t.At(9, 1).ch, 'x');
  EXPECT_EQ(t.At(10, 1), (Cell{' ', 0x27}));
  EXPECT_EQ(t.At(40, 1), (Cell{' ', 0x27}));
  EXPECT_EQ(t.At(41, 1).ch, 'x');
}

TEST(TextRendering, CellsBecome8By16PixelsInTheirColours) {
  TextScreen t;
  t.TextBackground(1);
  t.TextColor(14);
  t.GotoXY(3, 2);
  t.PutGlyphs("\xDB ");
  t.SetCursorVisible(false);
  // Cells are 8 by 16 pixels, so cell (3, 2) covers pixels (16, 16) to (23, 31). The cursor is
  // hidden so that it cannot cover them.
  const Surface s = RenderTextScreen(t, testing::InstalledFonts().console);
  ASSERT_EQ(s.Width(), 640);
  ASSERT_EQ(s.Height(), 400);
  EXPECT_EQ(s.At(16, 16), 14);  // the full block, all foreground
  EXPECT_EQ(s.At(23, 31), 14);
  EXPECT_EQ(s.At(24, 16), 1);   // the blank after it, all background
  EXPECT_EQ(s.At(15, 16), 0);
}

TEST(TextRendering, CursorIsAnUnderlineOnlyWhenShown) {
  TextScreen t;
  t.TextColor(12);
  t.GotoXY(5, 3);
  t.Write(" ");
  t.GotoXY(5, 3);
  Surface on = RenderTextScreen(t, testing::InstalledFonts().console);
  // Cell (5, 3) spans pixel rows 32 to 47, and the shown cursor fills only rows 45 and 46, in
  // colour 12.
  for (int y = 32; y < 48; ++y) EXPECT_EQ(on.At(34, y), (y == 45 || y == 46) ? 12 : 0) << y;
  t.SetCursorVisible(false);
  Surface off = RenderTextScreen(t, testing::InstalledFonts().console);
  EXPECT_EQ(off.At(34, 45), 0);
}

TEST(TextRendering, FramedPageMatchesReference) {
  TextScreen t;
  t.TextBackground(1);
  t.ClrScr();
  t.TextColor(15);
  t.GotoXY(1, 1);
  t.PutGlyphs("\xDA" + std::string(20, '\xC4'));
  for (int r = 2; r <= 4; ++r) {
    t.GotoXY(1, r);
    t.PutGlyphs("\xB3");
  }
  t.TextColor(14);
  t.GotoXY(3, 2);
  t.Write(" C            -  GET POLYNOMIAL R,\xE5,MaxErr");
  t.TextColor(15);
  t.GotoXY(3, 3);
  t.Write(" E            -  PRINT GRAPH SCREEN");
  t.GotoXY(3, 4);
  EXPECT_GOLDEN(RenderTextScreen(t, testing::InstalledFonts().console), "text_screen_page");
}

}  // namespace
}  // namespace gfx
