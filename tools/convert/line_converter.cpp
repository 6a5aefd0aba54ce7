#include "line_converter.h"

#include <cstdint>
#include <cstdio>

#include "fields.h"

namespace convert {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Data files count their pairs in a signed 32-bit number.
constexpr std::int64_t kMaxPairs = INT32_MAX;

std::string ReadColumn(const std::vector<std::string_view>& columns, int column, char mark, const char* name,
                       long double& value) {
  const std::string which = std::string(name) + " (column " + std::to_string(column) + ")";
  if (static_cast<std::size_t>(column) > columns.size())
    return "no " + which + ": the line has " + std::to_string(columns.size()) + " column" +
           (columns.size() == 1 ? "" : "s");
  const std::string why = ParseNumber(columns[column - 1], mark, value);
  if (why.empty()) return "";
  return which + " \"" + Printable(columns[column - 1]) + "\": " + why;
}

}  // namespace

LineConverter::Result LineConverter::Take(std::string_view line, qx::DataPair& pair, std::string& error) {
  ++line_number_;
  if (line_number_ == 1 && line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line_number_ <= format_.skip_lines) return Result::kSkipped;
  if (!line.empty() && line.front() == '\x1A') return Result::kEnd;
  if (IsBlankLine(line) || IsCommentLine(line, format_)) return Result::kSkipped;

  const std::vector<std::string_view> columns = SplitColumns(line, format_);
  qx::DataPair p;
  if (format_.x_column == 0) {
    p.x = static_cast<long double>(pairs_ + 1);
  } else if (error = ReadColumn(columns, format_.x_column, format_.decimal_mark, "x", p.x); !error.empty()) {
    return Result::kError;
  }
  if (error = ReadColumn(columns, format_.y_column, format_.decimal_mark, "y", p.y); !error.empty())
    return Result::kError;
  if (pairs_ == kMaxPairs) {
    error = "more pairs than a data file can count";
    return Result::kError;
  }
  ++pairs_;
  pair = p;
  return Result::kPair;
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
