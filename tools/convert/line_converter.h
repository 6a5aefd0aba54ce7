#pragma once
// Turns a text file's lines, one at a time and in order, into data pairs.
//
// Which lines are data: the first `skip` lines are headers; a byte-order
// mark before the first line is dropped; a line starting with Ctrl-Z (1A
// hex, the end mark of old DOS editors) ends the text; blank lines and
// comment lines are skipped. Every other line must hold numbers in its x
// and y columns, else it is an error. Other columns may hold anything when
// the format names its columns; otherwise a line with more columns than
// used is an error too (it would be read otherwise than the user reads it).

#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"
#include "data/data_pair.h"
#include "format.h"

namespace convert {

class LineConverter {
 public:
  enum class Kind { kSkipped, kPair, kEnd };
  struct Taken {
    Kind kind;
    qx::DataPair pair;  // kPair: the line's pair
  };

  explicit LineConverter(const Format& format) : format_(format) {}

  // Takes the next line without its LF; a CR before the LF is dropped here.
  // A line that should hold a pair and does not is a failure saying why
  // (the caller names the line); after kEnd the rest of the text is to be
  // ignored.
  base::Result<Taken> Take(std::string_view line);

  // The 1-based number of the line taken last.
  std::int64_t LineNumber() const { return line_number_; }
  std::int64_t PairCount() const { return pairs_; }

 private:
  Format format_;
  std::int64_t line_number_ = 0;
  std::int64_t pairs_ = 0;
};

// A line as an error message may show it: control characters and bytes
// that are not printable ASCII as \xNN, cut after 120 characters.
std::string Printable(std::string_view line);

}  // namespace convert
