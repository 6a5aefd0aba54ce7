#include "line_converter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "fields.h"

namespace convert {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Data files count their pairs in a signed 32-bit number.
constexpr std::int64_t kMaxPairs = INT32_MAX;

base::Result<long double> ReadColumn(const std::vector<std::string_view>& columns, int column, char mark,
                                     const char* name) {
  const std::string which = std::string(name) + " (column " + std::to_string(column) + ")";
  if (static_cast<std::size_t>(column) > columns.size())
    return base::Error("no " + which + ": the line has " + std::to_string(columns.size()) + " column" +
                       (columns.size() == 1 ? "" : "s"));
  base::Result<long double> value = ParseNumber(columns[column - 1], mark);
  if (value) return value;
  return base::Error(which + " \"" + Printable(columns[column - 1]) + "\": " + value.error());
}

// Formats that commonly fit a line the default format misreads: decimal
// commas with semicolons or blanks between the columns, one separator only.
constexpr const char* kLikelyFormats[] = {"decimal=comma sep=semicolon", "decimal=comma", "sep=semicolon",
                                          "sep=tab", "sep=blank"};

// A format string that reads `line` as exactly the two numbers x and y in
// columns 1 and 2, with what it reads; "" when none of the likely ones does.
std::string Suggestion(std::string_view line) {
  for (const char* text : kLikelyFormats) {
    const base::Result<Format> parsed = ParseFormat(text);
    if (!parsed) continue;
    const Format& f = *parsed;
    bool more = false;
    const std::vector<std::string_view> columns = SplitColumns(line, f, 2, &more);
    if (more || columns.size() != 2 || !ParseNumber(columns[0], f.decimal_mark) ||
        !ParseNumber(columns[1], f.decimal_mark))
      continue;
    return std::string("; the format \"") + text + "\" reads it as x = " + Printable(columns[0]) +
           ", y = " + Printable(columns[1]);
  }
  return "";
}

}  // namespace

base::Result<LineConverter::Taken> LineConverter::Take(std::string_view line) {
  const Taken kSkipped{Kind::kSkipped, {}};
  ++line_number_;
  if (line_number_ == 1 && line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line_number_ <= format_.skip_lines) return kSkipped;
  if (!line.empty() && line.front() == '\x1A') return Taken{Kind::kEnd, {}};
  if (IsBlankLine(line) || IsCommentLine(line, format_)) return kSkipped;

  const std::size_t used = static_cast<std::size_t>(std::max(format_.x_column, format_.y_column));
  bool more = false;
  const std::vector<std::string_view> columns = SplitColumns(line, format_, used, &more);
  // Without x= or y= the user has not said that other columns are to be
  // ignored: more columns than used means the line is read some other way
  // than the user would read it (a decimal comma, say).
  if (more && !format_.columns_named) {
    const std::string named = "x=" + std::to_string(format_.x_column) + " y=" + std::to_string(format_.y_column);
    const std::string suggestion = Suggestion(line);
    return base::Error("more than " + std::to_string(used) + " columns" +
                       (suggestion.empty() ? "; to ignore the others, name the columns: " + named
                                           : suggestion + " (or, to ignore the other columns: " + named + ")"));
  }
  qx::DataPair p;
  if (format_.x_column == 0) {
    p.x = static_cast<long double>(pairs_ + 1);
  } else {
    const base::Result<long double> x = ReadColumn(columns, format_.x_column, format_.decimal_mark, "x");
    if (!x) return x.failure();
    p.x = *x;
  }
  const base::Result<long double> y = ReadColumn(columns, format_.y_column, format_.decimal_mark, "y");
  if (!y) return y.failure();
  p.y = *y;
  if (pairs_ == kMaxPairs) return base::Error("more pairs than a data file can count");
  ++pairs_;
  return Taken{Kind::kPair, p};
}

std::string Printable(std::string_view line) {
  constexpr std::size_t kMaxShown = 120;
  std::string out;
  for (std::size_t i = 0; i < line.size() && i < kMaxShown; ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  if (line.size() > kMaxShown) out += "...";
  return out;
}

}  // namespace convert
