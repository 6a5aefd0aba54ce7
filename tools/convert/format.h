#pragma once
// The format string of qx515-convert: how to read a text file's lines.
//
// The format string is a list of settings separated by blanks, each
// NAME=VALUE; names and word values are case-insensitive, a setting may be
// given once. The empty string means all defaults.
//
//   x=N          column of x, 1..999 (default 1); x=0 numbers the data
//                lines 1, 2, 3, ... instead, for files that hold y only
//   y=N          column of y, 1..999 (default 2)
//   sep=LIST     column separators joined by '+': blank, tab, comma,
//                semicolon (default all four; without comma when the
//                decimal mark is a comma)
//   skip=N       the first N lines are headers and are skipped (default 0)
//   comment=C    lines whose first non-blank character is one of the
//                characters C are skipped (default '#'; "comment=" for none);
//                no digits, signs or decimal marks
//   decimal=W    decimal mark: point (default) or comma
//
// Example: "x=2 y=4 sep=semicolon skip=3 decimal=comma" reads
// "1;0,5;abc;2,25" as x = 0.5, y = 2.25 after three header lines.
// FORMAT.md beside this file is the user's description of the same rules.

#include <string>
#include <string_view>

#include "base/result.h"

namespace convert {

struct Format {
  int x_column = 1;  // 0: x is the data line's number
  int y_column = 2;
  bool blank_separates = true;
  bool tab_separates = true;
  bool comma_separates = true;
  bool semicolon_separates = true;
  long long skip_lines = 0;
  std::string comment_chars = "#";
  char decimal_mark = '.';
  // x= or y= was given: the user said which columns count, so a line may
  // hold others. Without it a line must hold exactly the columns used.
  bool columns_named = false;
};

inline constexpr std::size_t kMaxFormatLength = 75;
inline constexpr int kMaxColumn = 999;

// Parses a format string. A failure says why in one line naming the
// offending setting.
base::Result<Format> ParseFormat(std::string_view text);

// Reads the format string from `path`: one line of at most 75 characters,
// ended by CR LF, LF or the end of the file, and nothing after it.
base::Result<Format> ReadFormatFile(const std::string& path);

}  // namespace convert
