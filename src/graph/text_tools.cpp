/*
 * Draws bevelled frames and reads one-line text fields on the text screen, both by placing single
 * glyphs with PutAt. FramedBox leaves the window set to its interior, and ReadField edits from the
 * cursor position it finds there.
 */
#include "graph/text_tools.h"

#include <cctype>

#include "gfx/keys.h"

namespace graph {
namespace {

constexpr char kHorizontal = '\xC4';
constexpr char kVertical = '\xB3';
constexpr char kTopLeft = '\xDA';
constexpr char kBottomRight = '\xD9';

void PutAt(gfx::TextScreen& t, int x, int y, char ch) {
  t.GotoXY(x, y);
  t.PutGlyphs(std::string(1, ch));
}

void BlankField(gfx::TextScreen& t, int c0, int r0, int length) {
  // The loop is inclusive, so length + 1 cells are blanked, which is the same count that ReadField
  // accepts.
  for (int c = c0; c <= c0 + length; ++c) PutAt(t, c, r0, ' ');
}

}  // namespace

void FramedBox(gfx::TextScreen& t, int x1, int y1, int x2, int y2) {
  const std::uint8_t saved = t.TextAttr();
  t.SetCursorVisible(false);
  t.TextColor(15);
  // The frame is drawn in whole-screen coordinates, so any window left by an earlier box is
  // dropped first.
  t.Window(1, 1, gfx::TextScreen::kColumns, gfx::TextScreen::kRows);
  for (int x = x1 + 1; x <= x2 - 1; ++x) PutAt(t, x, y1, kHorizontal);
  for (int y = y1 + 1; y <= y2 - 1; ++y) PutAt(t, x1, y, kVertical);
  PutAt(t, x1, y1, kTopLeft);
  t.TextColor(0);
  for (int x = x1 + 1; x <= x2 - 1; ++x) PutAt(t, x, y2, kHorizontal);
  for (int y = y1 + 1; y <= y2 - 1; ++y) PutAt(t, x2, y, kVertical);
  PutAt(t, x2, y2, kBottomRight);
  PutAt(t, x1, y2, ' ');
  PutAt(t, x2, y1, ' ');
  t.Window(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
  // The caller's attribute is restored before the clear, so the interior takes the caller's
  // background rather than the frame's black.
  t.SetTextAttr(saved);
  t.ClrScr();
}

std::string ReadField(gfx::Screen& screen, int length) {
  gfx::TextScreen& t = screen.Text();
  const int c0 = t.WhereX(), r0 = t.WhereY();
  const std::uint8_t saved = t.TextAttr();
  t.TextBackground(0);
  t.TextColor(14);
  BlankField(t, c0, r0, length);
  std::string text;
  int pos = 0;
  for (;;) {
    // pos always equals text.size(), so the cursor sits just after the last character typed.
    t.GotoXY(c0 + pos, r0);
    screen.FlushKeyboard();
    const gfx::KeyCode k = screen.ReadKeyCode();
    const std::uint8_t ch = gfx::CharOf(k);
    const bool erase = ch == 8 || (ch == 0 && gfx::ScanOf(k) == 83);
    if (ch == 13) break;
    if (erase) {
      if (pos > 0) {
        --pos;
        PutAt(t, c0 + pos, r0, ' ');
        text.pop_back();
      }
    } else if (ch == 27) {
      text.clear();
      BlankField(t, c0, r0, length);
      pos = 0;
    } else if (ch != 0 && pos < length + 1) {
      text.push_back(static_cast<char>(ch));
      PutAt(t, c0 + pos, r0, static_cast<char>(ch));
      ++pos;
    }
  }
  t.SetTextAttr(saved);
  return text;
}

}  // namespace graph
