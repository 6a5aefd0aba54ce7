/*
 * Implements TextScreen's editing on the flat cells_ array. The cursor is kept relative to the
 * window and mapped to screen positions through CursorColumn and CursorRow. PutOne and LineFeed
 * handle wrapping and scrolling for both Write and PutGlyphs.
 */
#include "gfx/text_screen.h"

namespace gfx {

void TextScreen::Reset() {
  cells_.fill(Cell{' ', kNormalAttr});
  window_ = {1, 1, kColumns, kRows};
  cur_x_ = cur_y_ = 1;
  attr_ = kNormalAttr;
  cursor_visible_ = true;
}

// An invalid window changes nothing; a valid one homes the cursor, so the cursor is always inside
// the new window.
void TextScreen::Window(int x1, int y1, int x2, int y2) {
  if (x1 < 1 || y1 < 1 || x2 > kColumns || y2 > kRows || x1 > x2 || y1 > y2) return;
  window_ = {x1, y1, x2, y2};
  cur_x_ = cur_y_ = 1;
}

void TextScreen::GotoXY(int x, int y) {
  // In window (10,5)-(19,9), which is 10 columns by 5 rows, GotoXY(10,5) is taken and GotoXY(11,1)
  // is ignored.
  if (x < 1 || y < 1 || x > window_.x2 - window_.x1 + 1 || y > window_.y2 - window_.y1 + 1) return;
  cur_x_ = x;
  cur_y_ = y;
}

void TextScreen::ClrScr() {
  for (int r = window_.y1; r <= window_.y2; ++r)
    for (int c = window_.x1; c <= window_.x2; ++c) CellAt(c, r) = Cell{' ', attr_};
  cur_x_ = cur_y_ = 1;
}

void TextScreen::ClrEol() {
  const int row = CursorRow();
  for (int c = CursorColumn(); c <= window_.x2; ++c) CellAt(c, row) = Cell{' ', attr_};
}

// The background bits are kept, while bits 0-3 and blink bit 7 come from color: attribute 0x17
// with color 0x8E gives 0x9E.
void TextScreen::TextColor(int color) { attr_ = static_cast<std::uint8_t>((attr_ & 0x70) | (color & 0x8F)); }

void TextScreen::TextBackground(int color) {
  attr_ = static_cast<std::uint8_t>((attr_ & 0x8F) | ((color & 0x07) << 4));
}

void TextScreen::LineFeed() {
  // Above the window's bottom row the cursor just moves down. On the bottom row the window's rows
  // shift up by one, the bottom row is blanked in the current attribute, and the cursor stays
  // where it is.
  if (window_.y1 + cur_y_ - 1 < window_.y2) {
    ++cur_y_;
    return;
  }
  for (int r = window_.y1; r < window_.y2; ++r)
    for (int c = window_.x1; c <= window_.x2; ++c) CellAt(c, r) = CellAt(c, r + 1);
  for (int c = window_.x1; c <= window_.x2; ++c) CellAt(c, window_.y2) = Cell{' ', attr_};
}

void TextScreen::PutOne(std::uint8_t ch) {
  CellAt(CursorColumn(), CursorRow()) = Cell{ch, attr_};
  // Writing in the window's last column wraps to column 1 and feeds a line, which scrolls when the
  // cursor is on the bottom row.
  if (CursorColumn() < window_.x2) {
    ++cur_x_;
  } else {
    cur_x_ = 1;
    LineFeed();
  }
}

void TextScreen::Write(std::string_view text) {
  for (unsigned char ch : text) {
    switch (ch) {
      case '\a': break;
      case '\b':
        // Backspace only moves left within the row and erases nothing.
        if (cur_x_ > 1) --cur_x_;
        break;
      case '\n': LineFeed(); break;
      case '\r': cur_x_ = 1; break;
      default: PutOne(ch);
    }
  }
}

void TextScreen::PutGlyphs(std::string_view text) {
  for (unsigned char ch : text) PutOne(ch);
}

Cell TextScreen::At(int column, int row) const {
  if (column < 1 || row < 1 || column > kColumns || row > kRows) return Cell{};
  return cells_[(row - 1) * kColumns + (column - 1)];
}

std::string TextScreen::RowText(int row) const {
  std::string s;
  for (int c = 1; c <= kColumns; ++c) s.push_back(static_cast<char>(At(c, row).ch));
  return s;
}

}  // namespace gfx
