#pragma once
// Reading printer streams back into the dots they put on paper, so tests
// can compare a dump with the screen it came from. The decoders know only
// the commands the dumps (and netpbm's pbmtoepson and pbmtolj without
// compression) use, and fail on anything else.

#include <cstdint>
#include <string>
#include <vector>

namespace gfx::testing {

// Dots on paper: row 0 is the top of the page, column 0 the left margin.
class Paper {
 public:
  bool At(int column, int row) const;
  void Set(int column, int row);
  int Width() const { return width_; }
  int Height() const { return static_cast<int>(rows_.size()); }

 private:
  std::vector<std::vector<bool>> rows_;
  int width_ = 0;
};

// Epson ESC/P: ESC "3" n and ESC "A" n (line spacing), ESC "@", ESC "*" 0
// and ESC "K" (8-pin bit images; the top pin is bit 7), CR, LF, FF.
// Returns false and says why in `error` on anything else.
bool DecodeEpson(const std::vector<std::uint8_t>& stream, Paper& paper, std::string& error);

// PCL: ESC E, ESC "&..." and ESC "*..." commands with combined parameters;
// ESC "*b" n "W" is one raster row (compression 0 only), ESC "*b" n "Y"
// skips rows; FF ends the page. Each raster byte gives 8 dots, MSB first.
bool DecodePcl(const std::vector<std::uint8_t>& stream, Paper& paper, std::string& error);

}  // namespace gfx::testing
