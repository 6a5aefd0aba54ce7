#include "numerics/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "numerics/ext_math.h"
#include "numerics/extended.h"

namespace qx {
namespace {

constexpr int kDigits = 18;
constexpr int kMaxText = 255;
// From this decimal exponent on, the fixed form would need more than 36
// integer digits; the scientific form is used instead.
constexpr int kFixedExponentLimit = 36;
constexpr int kExponentNaN = 0x7fff;
// The 23-wide scientific text: sign column, digit, point, 14 decimals, then
// the exponent from this position on.
constexpr int kMantissaDecimals = 14;
constexpr std::size_t kMantissaChars = 3 + kMantissaDecimals;

enum class Kind { kZero, kFinite, kInfinite, kNaN };

Kind Classify(long double v) {
  const int exponent = ExtendedSignExponent(v) & 0x7fff;
  const std::uint64_t significand = ExtendedSignificand(v);
  const bool integer_bit = (significand >> 63) != 0;
  // An exponent field of zero is a zero or a denormal: both print as 0.
  if (exponent == 0) return Kind::kZero;
  if (exponent == kExponentNaN) {
    return significand == (std::uint64_t{1} << 63) ? Kind::kInfinite : Kind::kNaN;
  }
  // Unnormals (integer bit clear) are invalid operands to the arithmetic.
  return integer_bit ? Kind::kFinite : Kind::kNaN;
}

bool SignBit(long double v) { return (ExtendedSignExponent(v) & 0x8000) != 0; }

// v = d[0].d[1]…d[17] × 10^exponent.
struct Decimal {
  char d[kDigits];
  int exponent = 0;

  char At(int i) const { return i >= 0 && i < kDigits ? d[i] : '0'; }
};

Decimal ZeroDecimal() {
  Decimal x;
  std::fill(std::begin(x.d), std::end(x.d), '0');
  return x;
}

// The C library gives the correctly rounded 18-digit form of the exact
// binary value, which is what every text is cut from. Only the digits and
// the exponent are read, so the locale's radix character does not matter.
Decimal ToDecimal(long double magnitude) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*Le", kDigits - 1, magnitude);
  Decimal x = ZeroDecimal();
  int count = 0;
  const char* p = buf;
  for (; *p != '\0' && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9' && count < kDigits) x.d[count++] = *p;
  }
  if (*p == 'e') x.exponent = static_cast<int>(std::strtol(p + 1, nullptr, 10));
  return x;
}

// Keeps the first `keep` digits, rounding half-up on the digit string; a
// carry out of the first digit makes it 1 with the exponent one higher.
// keep ≥ 18 keeps everything; keep < 0 leaves nothing (the value is 0).
void RoundHalfUp(Decimal& x, int keep) {
  if (keep >= kDigits) return;
  if (keep < 0) {
    x = ZeroDecimal();
    return;
  }
  const bool up = x.d[keep] >= '5';
  std::fill(x.d + keep, x.d + kDigits, '0');
  if (!up) return;
  int i = keep - 1;
  while (i >= 0 && x.d[i] == '9') x.d[i--] = '0';
  if (i >= 0) {
    ++x.d[i];
  } else {
    x.d[0] = '1';
    ++x.exponent;
  }
}

std::string RightAligned(std::string text, int w) {
  const int width = std::min(w, kMaxText);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string ScientificText(bool negative, Decimal x, int significant) {
  RoundHalfUp(x, significant);
  std::string t;
  t += negative ? '-' : ' ';
  t += x.d[0];
  if (significant > 1) {
    t += '.';
    t.append(x.d + 1, x.d + significant);
  }
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "E%c%04d", x.exponent < 0 ? '-' : '+',
                std::abs(x.exponent));
  return t + exponent;
}

std::string FixedText(bool negative, Decimal x, int decimals) {
  RoundHalfUp(x, x.exponent + decimals + 1);
  std::string t;
  if (negative) t += '-';
  if (x.exponent >= 0) {
    for (int i = 0; i <= x.exponent; ++i) t += x.At(i);
  } else {
    t += '0';
  }
  if (decimals > 0) {
    t += '.';
    for (int i = x.exponent + 1; i <= x.exponent + decimals; ++i) t += x.At(i);
  }
  return t;
}

}  // namespace

std::string RealToText(long double v, int w, int d) {
  const Kind kind = Classify(v);
  if (kind == Kind::kNaN) return RightAligned("NAN", w);
  const bool negative = kind != Kind::kZero && SignBit(v);
  if (kind == Kind::kInfinite) return RightAligned(negative ? "-INF" : "INF", w);

  const Decimal x = kind == Kind::kZero ? ZeroDecimal() : ToDecimal(fabsl(v));
  if (d < 0) return RightAligned(ScientificText(negative, x, std::clamp(w - 8, 2, kDigits)), w);
  if (x.exponent >= kFixedExponentLimit) {
    return RightAligned(ScientificText(negative, x, kDigits), w);
  }
  return RightAligned(FixedText(negative, x, std::min(d, kDigits)), w);
}

int StatDecimals(long double v) {
  int e = 0;
  if (!(-1E-11L < v && v < 1E-11L)) e = TruncClampInt(Log10(fabsl(v)));
  if (e < 0) e = 0;
  return std::max(kDigits - e, 1);
}

std::string FormatStatistic(long double v) {
  const long double magnitude = fabsl(v);
  if (magnitude > 1E20L || magnitude < 0.1L) return RealToText(v, 23, -1);
  return RealToText(v, 3, StatDecimals(v));
}

std::string FormatScaled(long double v, int mode) {
  if (v == 0) return "        0";
  if (mode == -32000) {
    const int e = TruncClampInt(fabsl(Log10(fabsl(v))));
    return e < 4 ? RealToText(v, 22, 4) : RealToText(v, 9, -1);
  }
  if (0 <= mode && mode < 4) return RealToText(v, 9, 1);
  if (-5 < mode && mode < 0) return RealToText(v, 9, -mode);

  const long double decade = Log10(fabsl(v));
  int e = decade < 0 ? RoundAway(decade) : TruncClampInt(decade);
  std::string mantissa = RealToText(fabsl(v) / Power(10, e), 23, -1);
  // A decade taken one too low (an exact odd negative decade, where the half
  // added away from zero rounds to the even neighbour, or a logarithm a hair
  // below an integer) shows as a mantissa of 10; take it into the exponent
  // instead of printing a label ten times too small.
  if (mantissa.compare(kMantissaChars, std::string::npos, "E+0001") == 0) {
    ++e;
    mantissa = RealToText(fabsl(v) / Power(10, e), 23, -1);
  }
  int k = std::abs(mode - e);
  if (k == 0) k = 1;
  // The digits are cut, not rounded: the sign column, one digit, the point
  // and k digits, but never into the text's own exponent.
  mantissa.resize(std::min(k, kMantissaDecimals) + 3);

  char magnitude[16];
  std::snprintf(magnitude, sizeof magnitude, "%6d", std::abs(e));
  std::string exponent = SpacesToZeros(magnitude);
  exponent[0] = 'E';
  exponent[1] = e < 0 ? '-' : '+';

  return (v / fabsl(v) == 1 ? " " : "-") + mantissa + exponent;
}

std::string SpacesToZeros(std::string text) {
  std::replace(text.begin(), text.end(), ' ', '0');
  return text;
}

}  // namespace qx
