// Exp and Ln from +, -, *, / and exact operations (see xmath.h for why).
//
// Both reduce the argument with a table so that a short polynomial is left,
// and carry the leading part of the result as an unevaluated sum hi + lo of
// two long doubles: the only rounding of the size of the result's last bit
// is the final hi + lo, so the result is correctly rounded unless the exact
// value lies within about 2^-15 ulp of a midpoint between two long doubles.
//
// exp: x = k ln2/256 + r, |r| <= ln2/512 (k = 256 m + j),
//      e^x = 2^m * 2^(j/256) * e^r with 2^(j/256) = T1 + T2 from the table.
//      r is split as r1 + r2 with r1 on the grid 2^-40, so that T1 * r1 is
//      exact; T1 + T1 r1 is then summed exactly and everything else is small.
// ln:  x = 2^e m with m near 1 (see the table's header), r = m * inv - 1 is
//      computed exactly as rh + rl from two 32-bit halves of m (each product
//      with the 32-bit inv is exact), and
//      ln x = e ln2 + ln(1/inv) + ln(1 + r), summed from the largest term down.
//
// The flags: the main paths only ever see values near 1 and cannot overflow,
// underflow or divide by zero; results beyond the normal range are made by
// separate paths that raise exactly what the mathematics calls for.

#include <cstdint>
#include <cstring>
#include <limits>

#include "numerics/xmath.h"
#include "numerics/xmath_exp_ln_tables.h"

namespace qx::xm {
namespace {

using detail::kExpInvStep;
using detail::kExpPoly;
using detail::kExpStepHi;
using detail::kExpStepLo;
using detail::kExpTable;
using detail::kLn2Hi;
using detail::kLn2Lo;
using detail::kLnHalvedFrom;
using detail::kLnPoly;
using detail::kLnTable;

constexpr int kExponentBias = 16383;
constexpr std::uint64_t kIntegerBit = 1ULL << 63;
constexpr long double kInfinity = std::numeric_limits<long double>::infinity();

// Beyond these exp overflows (e^11356.53 > the largest long double) or is
// below half the smallest subnormal (e^-11399.5 = 2^-16446).
constexpr long double kExpOverflowFrom = 11357.0L;
constexpr long double kExpZeroBelow = -11400.0L;
// Below this e^x rounds to 1 + x whatever the rounding of 1 + x.
constexpr long double kExpTiny = 0x1p-66L;

// Adding 1.5 * 2^63 rounds to an integer and leaves it in the low bits of the
// significand; adding 1.5 * 2^23 rounds to the grid 2^-40.
constexpr long double kRoundToInteger = 0x1.8p63L;
constexpr std::uint64_t kRoundToIntegerBits = 0xC000000000000000ULL;
constexpr long double kRoundToGrid40 = 0x1.8p23L;

std::uint64_t SignificandOf(long double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

std::uint16_t SignExponentOf(long double x) {
  std::uint16_t bits;
  std::memcpy(&bits, reinterpret_cast<const unsigned char*>(&x) + 8, sizeof bits);
  return bits;
}

long double FromBits(std::uint64_t significand, std::uint16_t sign_exponent) {
  long double x = 0;
  std::memcpy(&x, &significand, sizeof significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &sign_exponent, sizeof sign_exponent);
  return x;
}

// 2^n for n in the normal range.
long double Pow2(int n) { return FromBits(kIntegerBit, static_cast<std::uint16_t>(n + kExponentBias)); }

// The operands of these come through volatile reads, so that the operation
// (and its exception) happens at run time and is not folded by the compiler.
[[gnu::cold]] long double Overflowed() {
  volatile long double big = 0x1p16383L;
  return big * big;
}

[[gnu::cold]] long double Underflowed() {
  volatile long double tiny = 0x1p-16382L;
  return tiny * tiny;
}

[[gnu::cold]] long double DividedByZero() {
  volatile long double zero = 0;
  return -1 / zero;
}

[[gnu::cold]] long double Invalid() {
  volatile long double zero = 0;
  return zero / zero;
}

// s + lo times 2^m where the result may be subnormal (m < -16382, or
// m = -16382 with s + lo < 1) or overflow (m = 16384). A subnormal result is
// rounded once, on its own grid: adding B = 2^(-16382-m) puts the sum in the
// binade [B, 2B), whose spacing is the subnormal spacing scaled by 2^-m.
[[gnu::noinline]] long double ScaleOutsideNormalRange(long double s, long double lo, int m) {
  if (m > 0) return (s + lo) * Pow2(m - 1) * 2;
  if (m == -16382 && s + lo >= 1) return (s + lo) * Pow2(m);
  const long double b = Pow2(-16382 - m);
  const long double w = b + s;
  const long double w_err = s - (w - b);
  const long double rounded = w + (w_err + lo);
  // Exact: rounded - b is on the grid, and so is the product of it with two
  // powers of two (of which 2^m alone would not be a normal number).
  const long double result = (rounded - b) * Pow2(m + 100) * 0x1p-100L;
  // e^x is never exact, so a result below the normal range has underflowed,
  // which the exact scaling above does not tell the hardware.
  volatile long double sink = Underflowed();
  (void)sink;
  return result;
}

[[gnu::noinline]] long double ExpOutsideRange(long double x) {
  if (x != x) return x + x;  // a quiet NaN stays quiet
  if (x > 0) return x == kInfinity ? x : Overflowed();
  return x == -kInfinity ? 0 : Underflowed();
}

// ln(2^e m) for the significand m (integer bit set) of a positive finite x.
long double LnOfParts(std::uint64_t significand, int e) {
  // The bucket: the significand's top 8 fraction bits, rounded.
  const unsigned j = static_cast<unsigned>(((significand >> 54) + 1) >> 1) - 256;
  const detail::LnEntry& entry = kLnTable[j];
  const long double inv = entry.inv;
  const long double a =
      static_cast<long double>(static_cast<std::int64_t>(significand >> 32)) * inv - 1;
  const long double b =
      static_cast<long double>(static_cast<std::int64_t>(significand & 0xFFFFFFFFu)) * inv * 0x1p-32L;
  const long double rh = a + b;
  const long double b_part = rh - a;
  const long double rl = (a - (rh - b_part)) + (b - b_part);

  const long double r2 = rh * rh;
  const long double r4 = r2 * r2;
  const long double p =
      r2 * (((kLnPoly[0] + kLnPoly[1] * rh) + r2 * (kLnPoly[2] + kLnPoly[3] * rh)) +
            r4 * ((kLnPoly[4] + kLnPoly[5] * rh) + r2 * (kLnPoly[6] + kLnPoly[7] * rh)));

  const long double ed = static_cast<long double>(e + (j >= kLnHalvedFrom ? 1 : 0));
  const long double big = ed * kLn2Hi;
  const long double s1 = big + entry.log_hi;
  const long double t1 = entry.log_hi - (s1 - big);
  const long double s2 = s1 + rh;
  const long double t2 = rh - (s2 - s1);
  const long double lo = ((ed * kLn2Lo + entry.log_lo) + (rl + p)) + (t1 + t2);
  return s2 + lo;
}

[[gnu::noinline]] long double LnOutsideNormalRange(long double x) {
  const std::uint16_t sign_exponent = SignExponentOf(x);
  const std::uint64_t significand = SignificandOf(x);
  const int exponent = sign_exponent & 0x7FFF;
  if (exponent == 0x7FFF && (significand << 1) != 0) return x + x;  // NaN
  if (x == 0) return DividedByZero();
  if (sign_exponent & 0x8000) return Invalid();
  if (exponent == 0x7FFF) return x;  // +inf
  if (exponent != 0 && (significand & kIntegerBit) == 0) return Invalid();  // not a number encoding
  // Subnormal: normalise the significand.
  const int shift = __builtin_clzll(significand);
  return LnOfParts(significand << shift, 1 - kExponentBias - shift);
}

}  // namespace

long double Exp(long double x) {
  // Quiet comparisons: an ordered < or > of a NaN would raise invalid.
  if (!(__builtin_isgreater(x, kExpZeroBelow) && __builtin_isless(x, kExpOverflowFrom))) {
    return ExpOutsideRange(x);
  }
  if (__builtin_fabsl(x) < kExpTiny) return 1 + x;

  const long double shifted = x * kExpInvStep + kRoundToInteger;
  const auto k = static_cast<std::int64_t>(SignificandOf(shifted) - kRoundToIntegerBits);
  const long double kd = shifted - kRoundToInteger;

  // r = x - k ln2/256 = r1 + r2: x - k * hi is exact, r1 takes its bits down
  // to 2^-40 and r2 the rest with the low part of ln2/256.
  const long double t = x - kd * kExpStepHi;
  const long double r1 = (t + kRoundToGrid40) - kRoundToGrid40;
  const long double r2 = (t - r1) - kd * kExpStepLo;
  const long double r = r1 + r2;

  const long double rr = r * r;
  const long double p =
      rr * ((kExpPoly[0] + kExpPoly[1] * r) +
            rr * ((kExpPoly[2] + kExpPoly[3] * r) + rr * (kExpPoly[4] + kExpPoly[5] * r)));

  const detail::ExpEntry& entry = kExpTable[k & 255];
  const long double t1 = entry.hi;
  const long double t2 = entry.lo;
  const long double t1r1 = t1 * r1;  // exact
  const long double s = t1 + t1r1;
  const long double s_err = t1r1 - (s - t1);
  const long double lo = s_err + (t2 + (t1 * (r2 + p) + t2 * (r + p)));

  const int m = static_cast<int>(k >> 8);
  if (m > -16382 && m < 16384) return (s + lo) * Pow2(m);
  return ScaleOutsideNormalRange(s, lo, m);
}

long double Ln(long double x) {
  const std::uint16_t sign_exponent = SignExponentOf(x);
  const std::uint64_t significand = SignificandOf(x);
  // Positive, normal, finite, with its integer bit: everything else is rare.
  if (static_cast<unsigned>(sign_exponent - 1) >= 0x7FFEu || (significand & kIntegerBit) == 0) {
    return LnOutsideNormalRange(x);
  }
  return LnOfParts(significand, sign_exponent - kExponentBias);
}

}  // namespace qx::xm
