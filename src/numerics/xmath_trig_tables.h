#pragma once
// Tables of the trigonometric functions in xmath_trig.cpp, generated with
// MPFR by tools/trig_tables (xmath_trig_tables.cpp). Private to numerics.
#include <cstdint>

namespace qx::xm::trig {

// The binary digits of 2/pi, most significant first, after two words of
// zeros: bit j (counted from the top of word 0) is the digit of weight
// 2^-(j - 127). The zeros let the reduction read a window for arguments
// down to pi/4 without a special case.
inline constexpr int kTwoOverPiZeroBits = 128;
extern const std::uint64_t kTwoOverPiBits[264];

// pi/2 = kHalfPi1 + kHalfPi2 + (kHalfPi3a + kHalfPi3b) to 136 bits; the
// first two pieces have 36 bits, the last two 32, so k times each is exact
// for k < 2^28.
extern const long double kHalfPi1, kHalfPi2, kHalfPi3a, kHalfPi3b;
// pi/2 = kHalfPiHi + kHalfPiLo to 128 bits; kHalfPiHi = kHalfPiHi1 +
// kHalfPiHi2 with 32 bits each, for exact products.
extern const long double kHalfPiHi, kHalfPiHi1, kHalfPiHi2, kHalfPiLo;
extern const long double kTwoOverPi;  // rounded

// Taylor coefficients: sin d - d = d^3 (S0 + S1 d^2 + ...), cos d - 1 =
// -d^2/2 + d^4 (C0 + C1 d^2 + ...), arctan t - t = t^3 (A0 + A1 t^2 + ...).
extern const long double kSinCoefficients[3];
extern const long double kCosCoefficients[3];
extern const long double kAtanCoefficients[4];

// sin and cos of j/128 for j = 0..102 (past pi/4 + rounding slack), each as
// head (32 bits) + tail (32 bits), which sum to the value rounded to 64
// bits, + the rounding error of that value.
inline constexpr int kSinCosSteps = 128;
struct SinCosEntry {
  long double parts[2][3];  // [sin, cos][head, tail, low]
};
extern const SinCosEntry kSinCosTable[103];

// arctan(j/128) and pi/2 - arctan(j/128) for j = 0..128, each hi + lo.
inline constexpr int kAtanSteps = 128;
struct AtanEntry {
  long double atan_hi, atan_lo;
  long double complement_hi, complement_lo;
};
extern const AtanEntry kAtanTable[129];

}  // namespace qx::xm::trig
