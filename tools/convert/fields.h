#pragma once
// Cutting one text line into columns and reading numbers from them.

#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "format.h"

namespace convert {

// The columns of a data line (without its line ending). Commas and
// semicolons, when they separate, end one column each, so "1;;3" has an
// empty second column. Blanks and tabs, when they separate, count as one
// separator however many stand together, and never make an empty column.
// Blanks and tabs around a column are dropped; a column wrapped in double
// quotes loses them, and separators inside quotes do not separate.
// Only the first `limit` columns are cut out (0: all); `more`, when given,
// says whether the line holds further columns, so a huge line costs no more
// than the columns used.
std::vector<std::string_view> SplitColumns(std::string_view line, const Format& format, std::size_t limit = 0,
                                           bool* more = nullptr);

// True for a line that holds only blanks and tabs.
bool IsBlankLine(std::string_view line);

// True when the line's first character other than a blank or tab is one of
// the format's comment characters.
bool IsCommentLine(std::string_view line, const Format& format);

// Reads a decimal number: optional sign, digits with at most one decimal
// mark (the format's), optional exponent (e, E, d or D, optional sign,
// digits). Converted to the nearest 80-bit value whatever the locale. A
// failure says why the text is not a number.
base::Result<long double> ParseNumber(std::string_view text, char decimal_mark);

}  // namespace convert
