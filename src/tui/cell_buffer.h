// The framework's screen: a grid of character cells.
//
// Everything the framework shows is drawn into a CellBuffer; a Backend then
// presents the buffer (ncursesw) or keeps it for inspection (headless tests).
// A cell holds one Unicode code point (every character the program shows is
// one column wide) and a colour attribute in the PC text-mode layout.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tui/geometry.h"

namespace tui {

// PC text-mode attribute: foreground in bits 0-3, background in bits 4-6
// (bit 7, blink, is ignored). Colour numbers are the 16 VGA colours.
using Attr = std::uint8_t;

enum Color : std::uint8_t {
  kBlack, kBlue, kGreen, kCyan, kRed, kMagenta, kBrown, kLightGray,
  kDarkGray, kLightBlue, kLightGreen, kLightCyan, kLightRed, kLightMagenta, kYellow, kWhite
};

constexpr Attr MakeAttr(std::uint8_t fg, std::uint8_t bg) { return static_cast<Attr>((fg & 15) | ((bg & 7) << 4)); }
constexpr std::uint8_t Foreground(Attr a) { return a & 15; }
constexpr std::uint8_t Background(Attr a) { return (a >> 4) & 7; }

struct Cell {
  char32_t ch = U' ';
  Attr attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class CellBuffer {
 public:
  CellBuffer() = default;
  CellBuffer(int width, int height, Cell fill = {});

  int width() const { return width_; }
  int height() const { return height_; }
  Rect extent() const { return {0, 0, width_, height_}; }
  void resize(int width, int height, Cell fill = {});

  // Out-of-range reads give a blank cell; out-of-range writes are dropped.
  Cell at(int x, int y) const;
  void set(int x, int y, Cell c);
  void fill(const Rect& r, Cell c);

  // Row y as UTF-8 text (trailing blanks kept), and as one attribute per cell.
  std::string row_text(int y) const;
  std::vector<Attr> row_attrs(int y) const;
  // All rows joined with '\n'.
  std::string text() const;

  friend bool operator==(const CellBuffer&, const CellBuffer&) = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Cell> cells_;
};

}  // namespace tui
