#include "shell/pair_text.h"

#include <locale.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "numerics/number_text.h"

namespace shell {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view s, std::size_t i) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i;
}

// The exponent digits, capped so that a long run of digits cannot overflow.
long ExponentValue(std::string_view digits) {
  long v = 0;
  for (char c : digits) {
    v = v * 10 + (c - '0');
    if (v > 100000) return v;
  }
  return v;
}

bool WellFormed(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const std::size_t int_start = i;
  i = SkipDigits(s, i);
  bool digits = i > int_start;
  if (i < s.size() && s[i] == '.') {
    const std::size_t frac_start = ++i;
    i = SkipDigits(s, i);
    digits = digits || i > frac_start;
  }
  if (!digits) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t exp_start = i;
    i = SkipDigits(s, i);
    if (i == exp_start) return false;
    if (ExponentValue(s.substr(exp_start, i - exp_start)) >= 4999) return false;
  }
  return i == s.size();
}

locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

}  // namespace

std::string PairLine(std::int64_t index, const qx::DataPair& pair) {
  char number[32];
  std::snprintf(number, sizeof number, "%5lld", static_cast<long long>(index + 1));
  return std::string(number) + ")  " + qx::RealToText(pair.x, 30, -1) + "  " + qx::RealToText(pair.y, 30, -1);
}

std::string EditText(long double value) { return qx::RealToText(value, 23, -1); }

std::string TextCopyLine(const qx::DataPair& pair) {
  return EditText(pair.x) + " " + EditText(pair.y) + "\r\n";
}

std::optional<long double> ParseUserNumber(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  const std::string number(text.substr(start));
  if (!WellFormed(number)) return std::nullopt;
  const long double v = strtold_l(number.c_str(), nullptr, CLocale());
  if (std::isinf(v) || std::isnan(v)) return std::nullopt;
  return v;
}

}  // namespace shell
