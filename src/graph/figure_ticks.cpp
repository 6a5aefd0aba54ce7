/*
 * Computes axis ticks and number texts for the figure without locale or logarithms. NiceTicks
 * divides the range by the target count, finds that raw step's decade by repeated scaling, rounds
 * it up to 1, 2, 5 or 10 times that power of ten, and emits each whole multiple inside the range.
 * Label chooses plain or scientific text from the step's decade and the largest magnitude's
 * decade. FigureNumber formats legend values, sharing the superscript rewriting, and Cp437ToUtf8
 * converts typed text.
 */
#include "graph/figure_ticks.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "base/cp437.h"
#include "base/utf8.h"

namespace graph {
namespace {

constexpr const char* kSuperscript[10] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};

std::string Chars(long double v, std::chars_format format, int precision) {
  char buf[128];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, format, precision);
  // to_chars ignores the locale; a formatting failure shows as "?".
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

// "1.25e-07" becomes "1.25×10⁻⁷"; a mantissa of 1 is left out ("10⁵").
std::string PrettyScientific(const std::string& text) {
  const std::size_t e = text.find('e');
  if (e == std::string::npos) return text;
  std::string mantissa = text.substr(0, e);
  // to_chars writes exponents like "e-07"; stoi gives -7, whose digits become superscripts.
  int exponent = std::stoi(text.substr(e + 1));
  std::string power = "10";
  if (exponent < 0) power += "⁻";
  for (char d : std::to_string(std::abs(exponent))) power += kSuperscript[d - '0'];
  if (mantissa == "1") return power;
  if (mantissa == "-1") return "-" + power;
  return mantissa + "×" + power;
}

// The decimal exponent of |v| (v finite, non-zero), by repeated scaling.
int Decade(long double v) {
  v = std::fabs(v);
  int e = 0;
  while (v >= 10) v /= 10, ++e;
  while (v < 1) v *= 10, --e;
  return e;
}

long double PowerOfTen(int e) {
  long double p = 1;
  for (int i = 0; i < e; ++i) p *= 10;
  for (int i = 0; i > e; --i) p /= 10;
  return p;
}

// Plain while the label is short, scientific otherwise; `step_decade` is
// the decade of the smallest difference that must show.
std::string Label(long double v, int step_decade, int value_decade) {
  if (v == 0) return "0";
  // Example: step 0.2 (decade -1) with values up to 30 (decade 1) prints fixed with one decimal,
  // "0.4".
  if (value_decade < 6 && step_decade >= -5) {
    return Chars(v, std::chars_format::fixed, step_decade < 0 ? -step_decade : 0);
  }
  // Example: values near 3e7 (decade 7) with step 2e5 (decade 5) get 2 digits, "3.02e+07", shown
  // as "3.02×10⁷".
  const int digits = value_decade - step_decade;
  return PrettyScientific(Chars(v, std::chars_format::scientific, digits > 0 ? digits : 0));
}

}  // namespace

std::vector<Tick> NiceTicks(long double lo, long double hi, int target) {
  std::vector<Tick> ticks;
  if (!(lo < hi) || !std::isfinite(lo) || !std::isfinite(hi) || target < 1) return ticks;
  // Example: lo 0, hi 7, target 5 gives raw 1.4, decade 0; 1 falls short and 2 is taken, so ticks
  // are 0, 2, 4, 6.
  const long double raw = (hi - lo) / target;
  if (!(raw > 0) || !std::isfinite(raw)) return ticks;
  const int decade = Decade(raw);
  const long double base = PowerOfTen(decade);
  long double step = base;
  int step_decade = decade;
  for (const int m : {1, 2, 5, 10}) {
    step = m * base;
    step_decade = m == 10 ? decade + 1 : decade;
    if (step >= raw * (1 - 1e-9L)) break;  // 2·10⁻⁸ built by scaling may fall a hair short
  }
  const long double first = std::ceil(lo / step), last = std::floor(hi / step);
  // A count beyond 2·target + 1, or a NaN from the division, gives no ticks rather than a long
  // loop.
  if (!(last - first < 2 * target + 1)) return ticks;
  const long double biggest = std::fmax(std::fabs(lo), std::fabs(hi));
  const int value_decade = biggest > 0 ? Decade(biggest) : 0;
  for (long double k = first; k <= last; k += 1) {
    // Each value is k·step computed directly, so error does not build up across ticks.
    long double v = k * step;
    if (std::fabs(v) < step / 1e6L) v = 0;  // -0 and rounding dust at zero
    ticks.push_back({v, Label(v, step_decade, value_decade)});
  }
  return ticks;
}

std::string FigureNumber(long double v, int digits) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-∞" : "∞";
  if (v == 0) return "0";
  // Example: 1234567 with 3 digits gives "1.23e+06", shown as "1.23×10⁶".
  std::string text = Chars(v, std::chars_format::general, digits);
  return PrettyScientific(text);
}

// Each input byte gives exactly one code point in the output.
std::string Cp437ToUtf8(const std::string& text) {
  std::string out;
  for (const char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    // No control characters in a figure.
    base::AppendUtf8(out, b < 0x20 || b == 0x7F ? U'\uFFFD' : base::Cp437ToUnicode(b));
  }
  return out;
}

}  // namespace graph
