#include "numerics/user_number.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "base/c_number.h"

namespace qx {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view s, std::size_t i) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i;
}

// The exponent's digits as a number, stopping early so that a long run of
// digits cannot overflow; anything past the bound is simply too large.
long ExponentValue(std::string_view digits) {
  long v = 0;
  for (char c : digits) {
    v = v * 10 + (c - '0');
    if (v > 100000) return v;
  }
  return v;
}

constexpr long kExponentBound = 4999;

// The whole of `s` is a decimal number of the accepted form.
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
    if (ExponentValue(s.substr(exp_start, i - exp_start)) >= kExponentBound) return false;
  }
  return i == s.size();
}

}  // namespace

std::optional<long double> ParseUserReal(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  const std::string number(text.substr(start));
  if (!WellFormed(number)) return std::nullopt;
  const long double v = base::CStrtold(number.c_str(), nullptr);
  if (std::isinf(v) || std::isnan(v)) return std::nullopt;
  return v;
}

}  // namespace qx
