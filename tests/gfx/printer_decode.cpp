/*
 * Turns Epson ESC/P and PCL byte streams back into dots on a Paper, so a test can compare a
 * printer dump with the screen it came from. Paper stores a ragged grid of rows that grows as Set
 * reaches new places, and At reads anything outside it as blank. Each decoder walks the stream
 * with a Reader, checks that enough bytes remain before each read, and reports the byte offset
 * with each error. Decoding returns true at a form feed or the end of the stream and false at the
 * first byte or command outside its subset; the given Paper is written to, never cleared.
 */
#include "gfx/printer_decode.h"

#include <cctype>
#include <cstdlib>

namespace gfx::testing {

bool Paper::At(int column, int row) const {
  // Rows are ragged, each only as long as its rightmost set dot, so any place outside the stored
  // area reads as no dot.
  if (row < 0 || row >= Height() || column < 0) return false;
  const auto& r = rows_[static_cast<std::size_t>(row)];
  return static_cast<std::size_t>(column) < r.size() && r[static_cast<std::size_t>(column)];
}

void Paper::Set(int column, int row) {
  // Grows the row list, then that row, on demand; rows passed over stay empty. width_ keeps the
  // largest column + 1 ever set, so Width covers the rightmost dot of any row.
  if (row >= Height()) rows_.resize(static_cast<std::size_t>(row) + 1);
  auto& r = rows_[static_cast<std::size_t>(row)];
  if (static_cast<std::size_t>(column) >= r.size()) r.resize(static_cast<std::size_t>(column) + 1);
  r[static_cast<std::size_t>(column)] = true;
  if (column + 1 > width_) width_ = column + 1;
}

namespace {

// Holds the byte vector by reference, so the vector must outlive the reader. Peek and Next do no
// bounds check; each caller tests AtEnd or Has first.
class Reader {
 public:
  explicit Reader(const std::vector<std::uint8_t>& s) : s_(s) {}
  bool AtEnd() const { return pos_ >= s_.size(); }
  bool Has(std::size_t n) const { return pos_ + n <= s_.size(); }
  std::uint8_t Peek() const { return s_[pos_]; }
  std::uint8_t Next() { return s_[pos_++]; }
  std::size_t Pos() const { return pos_; }

 private:
  const std::vector<std::uint8_t>& s_;
  std::size_t pos_ = 0;
};

// Pos is already past the bytes read, so an unexpected first byte is reported at byte 1.
std::string At(const Reader& r, const std::string& what) { return what + " at byte " + std::to_string(r.Pos()); }

}  // namespace

bool DecodeEpson(const std::vector<std::uint8_t>& stream, Paper& paper, std::string& error) {
  Reader r(stream);
  int spacing_dots = 8;  // vertical dots per LF (1/72 inch each)
  int top = 0;           // paper row of the print head's top pin
  int column = 0;
  while (!r.AtEnd()) {
    const std::uint8_t c = r.Next();
    if (c == 0x0D) {
      column = 0;
    } else if (c == 0x0A) {
      // ESC/P's line feed also returns the head to the left margin.
      top += spacing_dots;
      column = 0;
    } else if (c == 0x0C) {
      return true;
    } else if (c == 0x1B) {
      // The comma expression stores the message in error, then returns false.
      if (!r.Has(1)) return error = At(r, "cut ESC"), false;
      const std::uint8_t cmd = r.Next();
      if (cmd == '@') continue;
      // ESC 3 n counts in n/216 inch, so n/3 converts it to 1/72-inch dots (ESC 3 24 gives the
      // default 8); ESC A n is already in dots.
      if (cmd == '3' || cmd == 'A') {
        if (!r.Has(1)) return error = At(r, "cut spacing"), false;
        const int n = r.Next();
        if (cmd == '3' && n % 3 != 0) return error = At(r, "spacing not a whole dot"), false;
        spacing_dots = cmd == '3' ? n / 3 : n;
        continue;
      }
      if (cmd == '*' && r.Has(1)) {
        // ESC * carries a density byte, and only 0 is decoded.
        if (r.Next() != 0) return error = At(r, "only single-density images"), false;
      } else if (cmd != 'K') {
        return error = At(r, "unknown ESC command " + std::to_string(cmd)), false;
      }
      if (!r.Has(2)) return error = At(r, "cut image header"), false;
      const int lo = r.Next(), hi = r.Next();
      // The column count is little-endian: lo 0x40 with hi 0x01 gives 320. Each byte is one column
      // of 8 pins with bit 7 on row top, so 0x81 lights rows top and top + 7. Columns run on
      // across images until a CR or LF.
      const int n = lo + 256 * hi;
      if (!r.Has(static_cast<std::size_t>(n))) return error = At(r, "cut image data"), false;
      for (int i = 0; i < n; ++i, ++column) {
        const std::uint8_t b = r.Next();
        for (int pin = 0; pin < 8; ++pin)
          if (b & (0x80 >> pin)) paper.Set(column, top + pin);
      }
    } else {
      return error = At(r, "unexpected byte " + std::to_string(c)), false;
    }
  }
  return true;
}

bool DecodePcl(const std::vector<std::uint8_t>& stream, Paper& paper, std::string& error) {
  Reader r(stream);
  int row = 0;
  while (!r.AtEnd()) {
    const std::uint8_t c = r.Next();
    if (c == 0x0C) return true;
    if (c != 0x1B) return error = At(r, "unexpected byte " + std::to_string(c)), false;
    if (!r.Has(1)) return error = At(r, "cut ESC"), false;
    const std::uint8_t family = r.Next();
    if (family == 'E') continue;
    if (family != '*' && family != '&') return error = At(r, "unknown ESC command"), false;
    if (!r.Has(1)) return error = At(r, "cut command"), false;
    const std::uint8_t group = r.Next();
    // Combined parameters are each a number followed by a letter. A lower-case letter (0x60 to
    // 0x7E) means another parameter of the same group follows; an upper-case one ends the command.
    for (bool more = true; more;) {
      std::string number;
      while (r.Has(1) && (std::isdigit(r.Peek()) || r.Peek() == '+' || r.Peek() == '-' || r.Peek() == '.'))
        number += static_cast<char>(r.Next());
      if (!r.Has(1)) return error = At(r, "cut parameter"), false;
      const std::uint8_t param = r.Next();
      more = param >= 0x60 && param <= 0x7E;
      const char p = static_cast<char>(std::toupper(param));
      // A missing number parses as 0.
      const long value = std::strtol(number.c_str(), nullptr, 10);
      if (family == '*' && group == 'b' && p == 'W') {
        if (!r.Has(static_cast<std::size_t>(value))) return error = At(r, "cut raster row"), false;
        // Byte i covers columns 8i to 8i + 7 with the most significant bit leftmost, so 0x80 as
        // byte 1 sets column 8.
        for (long i = 0; i < value; ++i) {
          const std::uint8_t b = r.Next();
          for (int bit = 0; bit < 8; ++bit)
            if (b & (0x80 >> bit)) paper.Set(static_cast<int>(8 * i + bit), row);
        }
        ++row;
      } else if (family == '*' && group == 'b' && p == 'Y') {
        // Y moves down by value rows and leaves them blank.
        row += static_cast<int>(value);
      } else if (family == '*' && group == 'b' && p == 'M' && value != 0) {
        return error = At(r, "compressed rows are not decoded"), false;
      }
      // Everything else (resolution, margins, raster start and end, cursor
      // moves) changes no dot.
    }
  }
  return true;
}

}  // namespace gfx::testing
