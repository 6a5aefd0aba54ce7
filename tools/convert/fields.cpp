#include "fields.h"

#include <cerrno>
#include <cmath>

#include "base/c_number.h"

namespace convert {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view Unquote(std::string_view s) {
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
  return s;
}

bool IsHardSeparator(char c, const Format& f) {
  return (c == ',' && f.comma_separates) || (c == ';' && f.semicolon_separates);
}

bool IsSoftSeparator(char c, const Format& f) {
  return (c == ' ' && f.blank_separates) || (c == '\t' && f.tab_separates);
}

// The next piece of `s` from `start` up to a character for which
// `is_separator` holds outside double quotes; `start` moves past it and
// becomes npos after the last piece. The piece is not trimmed.
template <typename Pred>
std::string_view NextPiece(std::string_view s, std::size_t& start, Pred is_separator) {
  bool quoted = false;
  for (std::size_t i = start; i < s.size(); ++i) {
    if (s[i] == '"') quoted = !quoted;
    else if (!quoted && is_separator(s[i])) {
      const std::string_view piece = s.substr(start, i - start);
      start = i + 1;
      return piece;
    }
  }
  const std::string_view piece = s.substr(start);
  start = std::string_view::npos;
  return piece;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }


}  // namespace

std::vector<std::string_view> SplitColumns(std::string_view line, const Format& format, std::size_t limit,
                                           bool* more) {
  std::vector<std::string_view> columns;
  if (more != nullptr) *more = false;
  if (Trim(line).empty()) return columns;
  const auto hard = [&](char c) { return IsHardSeparator(c, format); };
  const auto soft = [&](char c) { return IsSoftSeparator(c, format); };
  // True when the column limit is reached and another column follows.
  const auto full = [&] {
    if (limit == 0 || columns.size() < limit) return false;
    if (more != nullptr) *more = true;
    return true;
  };
  for (std::size_t at = 0; at != std::string_view::npos;) {
    const std::string_view trimmed = Trim(NextPiece(line, at, hard));
    if (trimmed.empty()) {
      if (full()) return columns;
      columns.push_back(trimmed);
      continue;
    }
    for (std::size_t w = 0; w != std::string_view::npos;) {
      const std::string_view word = NextPiece(trimmed, w, soft);
      if (word.empty()) continue;
      if (full()) return columns;
      columns.push_back(Trim(Unquote(Trim(word))));
    }
  }
  return columns;
}

bool IsBlankLine(std::string_view line) { return Trim(line).empty(); }

bool IsCommentLine(std::string_view line, const Format& format) {
  const std::string_view t = Trim(line);
  return !t.empty() && format.comment_chars.find(t.front()) != std::string::npos;
}

base::Result<long double> ParseNumber(std::string_view text, char decimal_mark) {
  const base::Error not_a_number("not a number");
  if (text.empty()) return base::Error("the column is empty");
  // Check the whole grammar first: strtold alone would also take hex
  // numbers, "inf", "nan" and a number followed by anything.
  std::string c_form;
  std::size_t i = 0;
  if (text[i] == '+' || text[i] == '-') c_form += text[i++];
  std::size_t mantissa_digits = 0;
  bool mark_seen = false;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      ++mantissa_digits;
      c_form += text[i];
    } else if (text[i] == decimal_mark && !mark_seen) {
      mark_seen = true;
      c_form += '.';
    } else {
      break;
    }
  }
  if (mantissa_digits == 0) return not_a_number;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    c_form += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) c_form += text[i++];
    std::size_t exponent_digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++exponent_digits) c_form += text[i];
    if (exponent_digits == 0) return not_a_number;
  }
  if (i != text.size()) return not_a_number;
  errno = 0;
  char* end = nullptr;
  const long double v = base::CStrtold(c_form.c_str(), &end);
  if (end != c_form.c_str() + c_form.size()) return not_a_number;
  // Underflow rounds to a denormal or zero, which is the nearest value;
  // only overflow loses the number.
  if (std::isinf(v)) return base::Error("the number is too large");
  return v;
}

}  // namespace convert
