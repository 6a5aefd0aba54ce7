#include "fields.h"

#include <locale.h>
#include <stdlib.h>

#include <cerrno>
#include <cmath>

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

// Splits at every character for which `is_separator` holds, outside double
// quotes; the pieces are not trimmed.
template <typename Pred>
std::vector<std::string_view> SplitOutsideQuotes(std::string_view s, Pred is_separator) {
  std::vector<std::string_view> parts;
  bool quoted = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '"') quoted = !quoted;
    else if (!quoted && is_separator(s[i])) {
      parts.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(s.substr(start));
  return parts;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const locale_t& CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

}  // namespace

std::vector<std::string_view> SplitColumns(std::string_view line, const Format& format) {
  std::vector<std::string_view> columns;
  if (Trim(line).empty()) return columns;
  const auto hard = [&](char c) { return IsHardSeparator(c, format); };
  const auto soft = [&](char c) { return IsSoftSeparator(c, format); };
  for (const std::string_view piece : SplitOutsideQuotes(line, hard)) {
    const std::string_view trimmed = Trim(piece);
    if (trimmed.empty()) {
      columns.push_back(trimmed);
      continue;
    }
    for (const std::string_view word : SplitOutsideQuotes(trimmed, soft))
      if (!word.empty()) columns.push_back(Trim(Unquote(Trim(word))));
  }
  return columns;
}

bool IsBlankLine(std::string_view line) { return Trim(line).empty(); }

bool IsCommentLine(std::string_view line, const Format& format) {
  const std::string_view t = Trim(line);
  return !t.empty() && format.comment_chars.find(t.front()) != std::string::npos;
}

std::string ParseNumber(std::string_view text, char decimal_mark, long double& value) {
  if (text.empty()) return "the column is empty";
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
  if (mantissa_digits == 0) return "not a number";
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    c_form += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) c_form += text[i++];
    std::size_t exponent_digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++exponent_digits) c_form += text[i];
    if (exponent_digits == 0) return "not a number";
  }
  if (i != text.size()) return "not a number";
  errno = 0;
  char* end = nullptr;
  const long double v = strtold_l(c_form.c_str(), &end, CLocale());
  if (end != c_form.c_str() + c_form.size()) return "not a number";
  // Underflow rounds to a denormal or zero, which is the nearest value;
  // only overflow loses the number.
  if (std::isinf(v)) return "the number is too large";
  value = v;
  return "";
}

}  // namespace convert
