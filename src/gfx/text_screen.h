#pragma once
// The emulated 80 x 25 colour text screen of the viewer's text pages: a
// grid of code page 437 characters with attributes, a current window, a
// current attribute and a cursor.
//
// Contract
// - Columns and rows count from 1. Window corners are whole-screen
//   positions; cursor positions (GotoXY, WhereX/Y) are relative to the
//   current window.
// - An attribute is foreground (bits 0-3), background (bits 4-6) and blink
//   (bit 7, kept but shown steady).
// - Calls with positions or windows outside the screen are ignored, so a
//   page's mistake never writes outside the screen.
// - Write treats CR, LF, BS and BEL as a terminal does and wraps and
//   scrolls inside the window; PutGlyphs shows every byte as its glyph.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace gfx {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct TextWindow {
  int x1, y1, x2, y2;
  friend bool operator==(const TextWindow&, const TextWindow&) = default;
};

class TextScreen {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;
  static constexpr std::uint8_t kNormalAttr = 0x07;  // light grey on black

  TextScreen() { Reset(); }

  // The state after a text mode is entered: all blank in light grey on
  // black, the whole screen as window, cursor at (1, 1) and shown.
  void Reset();

  void Window(int x1, int y1, int x2, int y2);
  TextWindow GetWindow() const { return window_; }

  void GotoXY(int x, int y);
  int WhereX() const { return cur_x_; }
  int WhereY() const { return cur_y_; }

  // Blank the window (or the rest of the cursor's row in it) in the current
  // attribute; ClrScr also homes the cursor.
  void ClrScr();
  void ClrEol();

  // Colours 0..15 (+128 for blink) and 0..7.
  void TextColor(int color);
  void TextBackground(int color);
  std::uint8_t TextAttr() const { return attr_; }
  void SetTextAttr(std::uint8_t attr) { attr_ = attr; }

  void Write(std::string_view cp437);
  void PutGlyphs(std::string_view cp437);

  // Shown as an underline in the cell under the cursor.
  void SetCursorVisible(bool visible) { cursor_visible_ = visible; }
  bool CursorVisible() const { return cursor_visible_; }
  // The cursor in whole-screen coordinates.
  int CursorColumn() const { return window_.x1 + cur_x_ - 1; }
  int CursorRow() const { return window_.y1 + cur_y_ - 1; }

  // Whole-screen coordinates; positions outside give a blank cell.
  Cell At(int column, int row) const;
  // The characters of one screen row, trailing blanks kept (80 bytes).
  std::string RowText(int row) const;

 private:
  void PutOne(std::uint8_t ch);
  void LineFeed();
  Cell& CellAt(int column, int row) { return cells_[(row - 1) * kColumns + (column - 1)]; }

  std::array<Cell, kColumns * kRows> cells_;
  TextWindow window_{1, 1, kColumns, kRows};
  int cur_x_ = 1, cur_y_ = 1;
  std::uint8_t attr_ = kNormalAttr;
  bool cursor_visible_ = true;
};

}  // namespace gfx
