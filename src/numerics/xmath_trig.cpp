// Sine, cosine and arctangent of extended precision from +, -, *, / and
// exact operations.
//
// Sine and cosine: x = k*pi/2 + r with |r| <= pi/4 and r kept as hi + lo.
// Moderate arguments are reduced with pi/2 in pieces short enough that the
// products with k are exact; arguments beyond 2^28, and the rare moderate
// ones that land so close to a multiple of pi/2 that those pieces run out of
// bits, are reduced exactly with integer arithmetic on a window of the
// binary digits of 2/pi. Then r = c + d with c = j/128 from a table of
// sin c and cos c (to 128 bits), and sin(c + d), cos(c + d) come from short
// Taylor series of d; the leading product is formed exactly and every
// rounding error left is below 2^-78 of the result, so the final addition
// rounds correctly except in the rarest of cases.
//
// Arctangent: u = |x| (or 1/|x|, and the result is pi/2 minus), c = j/128
// near u, arctan u = arctan c + arctan t with t = (u - c)/(1 + u c) formed as
// hi + lo and |t| <= 1/256.
#include "numerics/xmath.h"

#include <cstdint>
#include <cstring>

#include <xmmintrin.h>

#include "numerics/fpu_guard.h"
#include "numerics/xmath_trig_tables.h"

namespace qx::xm {
namespace {

using namespace trig;

using u64 = std::uint64_t;
using u128 = unsigned __int128;

// --- The extended format --------------------------------------------------

u64 MantissaOf(long double x) {
  u64 m;
  std::memcpy(&m, &x, sizeof m);
  return m;
}

unsigned ExponentFieldOf(long double x) {
  std::uint16_t se;
  std::memcpy(&se, reinterpret_cast<const unsigned char*>(&x) + 8, sizeof se);
  return se & 0x7fffu;
}

// The positive value mantissa * 2^(exponent_field - 16383 - 63); the
// mantissa carries the explicit integer bit.
long double FromParts(u64 mantissa, unsigned exponent_field) {
  long double x = 0;
  std::uint16_t se = static_cast<std::uint16_t>(exponent_field);
  std::memcpy(&x, &mantissa, sizeof mantissa);
  std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &se, sizeof se);
  return x;
}

constexpr unsigned kExponentBias = 16383;
constexpr unsigned kInfinityExponent = 0x7fff;

// Integers near a value come from the SSE conversions: reading them out of
// an extended number would pass through a 10-byte store, which the processor
// cannot forward to a later load.

// round(v) for |v| < 2^62, possibly off by one where v is within 2^-52 |v|
// of a half-integer.
long long RoundNear(long double v) { return _mm_cvtsd_si64(_mm_set_sd(static_cast<double>(v))); }

// The table index j = round(128 v) for 0 <= v <= 1, or one less where 128 v
// lies less than 2^-13 above a half-integer; never one more, so that v >=
// j/128 - 1/256 and v - j/128 is exact (Sterbenz) for j >= 1.
constexpr long double kIndexScale = 0x1p7L - 0x1p-13L;  // 128 (1 - 2^-20)
int IndexOf(long double v) {
  return _mm_cvtss_si32(_mm_set_ss(static_cast<float>(v * kIndexScale)));
}

// --- Exact sums and products (the format has 64 bits, so halves of 32) ---

struct Pair {
  long double hi, lo;
};

// hi + lo = a + b exactly, when |a| >= |b| or a = 0.
Pair FastTwoSum(long double a, long double b) {
  long double s = a + b;
  return {s, b - (s - a)};
}

Pair TwoSum(long double a, long double b) {
  long double s = a + b;
  long double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// hi has at most 32 significant bits, lo at most 32, hi + lo = a.
Pair Split(long double a) {
  long double c = 0x100000001p0L * a;
  long double hi = c - (c - a);
  return {hi, a - hi};
}

// hi + lo = a * b exactly, b given as its two halves.
Pair TwoProduct(long double a, long double b_hi, long double b_lo) {
  Pair as = Split(a);
  long double p = a * (b_hi + b_lo);
  return {p, ((as.hi * b_hi - p) + as.hi * b_lo + as.lo * b_hi) + as.lo * b_lo};
}

// --- Flags of the arguments that need no computation ---------------------

// |x| < 2^-33: the result is x (or 1) rounded, and inexact; below the normal
// range it also underflows.
void RaiseTinyResult(long double ax, bool result_is_x) {
  long double inexact = 0x1p64L + ax;
  FpuSettle(inexact);
  if (result_is_x && ax < 0x1p-16382L) {
    long double underflow = ax * 0x1p-100L;
    FpuSettle(underflow);
  }
}

constexpr long double kTinyLimit = 0x1p-33L;

// --- Reduction: x = k*pi/2 + hi + lo --------------------------------------

struct Reduced {
  long double hi, lo;
  unsigned quadrant;  // k mod 4
};

constexpr long double kDirectLimit = 0x1.9p-1L;  // below pi/4
constexpr long double kModerateLimit = 0x1p28L;
// Below this a moderate reduction has lost too many bits to cancellation.
constexpr long double kCancellationLimit = 0x1p-28L;

Reduced ReduceModerate(long double x) {
  const long long k_int = RoundNear(x * kTwoOverPi);
  const long double k = static_cast<long double>(k_int);
  const unsigned quadrant = static_cast<unsigned>(k_int) & 3u;
  long double t1 = x - k * kHalfPi1;  // exact: x and k*kHalfPi1 are within a factor 2
  Pair s = TwoSum(t1, -(k * kHalfPi2));
  Pair s2 = TwoSum(s.hi, -(k * kHalfPi3a));
  long double low = s2.lo + (s.lo - k * kHalfPi3b);
  Pair r = FastTwoSum(s2.hi, low);
  return {r.hi, r.lo, quadrant};
}

// Any finite |x| >= pi/4, exactly: x * 2/pi from a 256-bit window of the
// digits of 2/pi; the digits above the window only add multiples of 4.
[[gnu::noinline]] Reduced ReduceLarge(long double x) {
  const bool negative = x < 0;
  const u64 m = MantissaOf(x);
  const int e = static_cast<int>(ExponentFieldOf(x)) - static_cast<int>(kExponentBias) - 63;  // x = m 2^e
  // The window holds the digits of weight 2^-(e-1) to 2^-(e+254): the first
  // two contribute 2m and m to x*2/pi, all earlier ones multiples of 4, and
  // all later ones together less than m 2^-254 < 2^-190. Digit i of 2/pi
  // sits at table bit i + 127.
  const int first = e + 126;
  const int word = first >> 6, shift = first & 63;
  u64 w[4];  // w[3] most significant
  for (int i = 0; i < 4; ++i) {
    u64 a = kTwoOverPiBits[word + i], b = kTwoOverPiBits[word + i + 1];
    w[3 - i] = shift ? (a << shift) | (b >> (64 - shift)) : a;
  }
  // x*2/pi mod 4 = (m * window mod 2^256) / 2^254
  u64 p[4];
  u128 carry = 0;
  for (int i = 0; i < 4; ++i) {
    u128 t = static_cast<u128>(m) * w[i] + carry;
    p[i] = static_cast<u64>(t);
    carry = t >> 64;
  }
  unsigned quadrant = static_cast<unsigned>(p[3] >> 62);
  for (int i = 3; i > 0; --i) p[i] = (p[i] << 2) | (p[i - 1] >> 62);
  p[0] <<= 2;  // now the fraction, p[3] most significant
  // Round to the nearest multiple of pi/2: a fraction of one half or more
  // becomes 1 - fraction below the next one. Complementing the bits
  // instead of negating loses only 2^-256.
  bool below = p[3] >> 63;
  if (below) {
    ++quadrant;
    for (int i = 0; i < 4; ++i) p[i] = ~p[i];
  }
  // Normalise: the leading digit of the fraction lies within its top 2^-128
  // for every extended argument, but step over whole words as needed.
  int exponent = -64;  // weight of p[3] as an integer
  while (p[3] == 0 && exponent > -256) {
    p[3] = p[2], p[2] = p[1], p[1] = p[0], p[0] = 0;
    exponent -= 64;
  }
  Pair f{0, 0};
  if (p[3] != 0) {
    int lz = __builtin_clzll(p[3]);
    u64 top = lz ? (p[3] << lz) | (p[2] >> (64 - lz)) : p[3];
    u64 next = lz ? (p[2] << lz) | (p[1] >> (64 - lz)) : p[2];
    // top * 2^(exponent - lz) and next * 2^(exponent - lz - 64)
    f.hi = FromParts(top, static_cast<unsigned>(kExponentBias + 63 + exponent - lz));
    f.lo = static_cast<long double>(static_cast<std::int64_t>(next >> 1)) *
           FromParts(1ULL << 63, static_cast<unsigned>(kExponentBias + exponent - lz - 63));
  }
  // r = f * pi/2
  Pair r = TwoProduct(f.hi, kHalfPiHi1, kHalfPiHi2);
  r = FastTwoSum(r.hi, r.lo + (f.hi * kHalfPiLo + f.lo * kHalfPiHi));
  if (below) r = {-r.hi, -r.lo};
  if (negative) {
    r = {-r.hi, -r.lo};
    quadrant = 0u - quadrant;
  }
  return {r.hi, r.lo, quadrant & 3u};
}

Reduced Reduce(long double x, long double ax) {
  if (ax <= kDirectLimit) return {x, 0, 0};
  if (ax < kModerateLimit) {
    Reduced r = ReduceModerate(x);
    if (__builtin_fabsl(r.hi) >= kCancellationLimit) return r;
  }
  return ReduceLarge(x);
}

// --- sin and cos of 0 <= a <= pi/4 (+ rounding slack), a = hi + lo --------

constexpr long double kSigns[2] = {1.0L, -1.0L};

// Both functions share one evaluation: with (f, g) = (sin, cos) or
// (cos, -sin) and D = d + lo,
//   f(c + D) = f(c) + g(c) D + f(c) (cos D - 1) + g(c) (sin D - D),
// where g(c) d is formed exactly from halves and cos D - 1 includes the
// first-order effect of lo (-d lo), which can reach 2^-73.
class Kernel {
 public:
  Kernel(long double hi, long double lo) : lo_(lo) {
    const int j = IndexOf(hi);
    e_ = &kSinCosTable[j];
    d_ = hi - static_cast<long double>(j) * (1.0L / kSinCosSteps);  // exact
    d_halves_ = Split(d_);
    long double z = d_ * d_;
    sin_d_tail_ = d_ * z * (kSinCoefficients[0] + z * (kSinCoefficients[1] + z * kSinCoefficients[2]));
    cos_d_tail_ = z * (-0.5L + z * (kCosCoefficients[0] + z * (kCosCoefficients[1] + z * kCosCoefficients[2]))) -
                  d_ * lo;
  }

  // which = 0: sin a, which = 1: cos a.
  long double Eval(unsigned which) const {
    const long double* f = e_->parts[which];
    const long double* g = e_->parts[which ^ 1u];
    const long double g_sign = kSigns[which];
    const long double f_hi = f[0] + f[1], g_hi = g[0] + g[1];
    Pair s = FastTwoSum(f_hi, g_sign * (g[0] * d_halves_.hi));  // exact product
    long double rest = g_sign * (g[0] * (d_halves_.lo + lo_) + (g[1] + g[2]) * d_);
    long double series = f_hi * cos_d_tail_ + g_sign * (g_hi * sin_d_tail_);
    return s.hi + (((f[2] + s.lo) + rest) + series);
  }

 private:
  const SinCosEntry* e_;
  long double d_, lo_;
  Pair d_halves_;
  long double sin_d_tail_;  // sin d - d
  long double cos_d_tail_;  // cos D - 1
};

// The kernel of |r|; r_negative says whether sin r = -sin |r|.
Kernel KernelOf(const Reduced& r, unsigned& r_negative) {
  r_negative = __builtin_signbit(r.hi) ? 1u : 0u;
  const long double sign = kSigns[r_negative];
  return Kernel(sign * r.hi, sign * r.lo);
}

bool IsInfOrNan(long double x) { return ExponentFieldOf(x) == kInfinityExponent; }
bool IsNan(long double x) { return IsInfOrNan(x) && (MantissaOf(x) << 1) != 0; }

// sin(x) = sin(r + q pi/2): sin r, cos r, -sin r, -cos r.
// cos(x) = cos(r + q pi/2): cos r, -sin r, -cos r, sin r.
// Selected by index rather than by branches, which random data would
// mispredict half of the time.
long double SinOfReduced(const Reduced& r) {
  unsigned r_negative;
  Kernel k = KernelOf(r, r_negative);
  const unsigned q = r.quadrant;
  const unsigned which = q & 1u;
  const unsigned negate = ((q >> 1) ^ (r_negative & ~q)) & 1u;
  return kSigns[negate] * k.Eval(which);
}

long double CosOfReduced(const Reduced& r) {
  unsigned r_negative;
  Kernel k = KernelOf(r, r_negative);
  const unsigned q = r.quadrant;
  const unsigned which = (q & 1u) ^ 1u;
  const unsigned negate = (((q + 1) >> 1) ^ (r_negative & q)) & 1u;
  return kSigns[negate] * k.Eval(which);
}

// --- arctan ----------------------------------------------------------------

constexpr long double kAtanHugeLimit = 0x1p70L;  // beyond: pi/2 rounded

long double AtanSeries(long double t) {  // arctan t - t, |t| <= 1/256
  long double z = t * t;
  return t * z *
         (kAtanCoefficients[0] +
          z * (kAtanCoefficients[1] + z * (kAtanCoefficients[2] + z * kAtanCoefficients[3])));
}

// n / d for n = nh + nl and d = dh + dl: head (32 bits) + tail, and the
// quotient rounded. The short head makes head * dh exact from the halves of
// dh alone, and nh - head * dh1 is exact as head * dh1 is within 2^-31 of nh.
struct Quotient {
  long double head, tail, rounded;
  Quotient(long double nh, long double nl, long double dh, long double dl) {
    const long double inverse = 1.0L / dh;
    rounded = nh * inverse;
    const long double c = 0x100000001p0L * rounded;
    head = c - (c - rounded);
    const Pair d = Split(dh);
    const long double residual = ((nh - head * d.hi) - head * d.lo) + (nl - head * dl);
    tail = residual * inverse;
  }
};

// 2^-33 <= a <= 1
long double AtanUpToOne(long double a) {
  const int j = IndexOf(a);
  const long double c = static_cast<long double>(j) * (1.0L / kAtanSteps);
  const AtanEntry& e = kAtanTable[j];
  // t = (a - c) / (1 + a c); c has at most 8 bits, so each half of a times c is exact.
  Pair ah = Split(a);
  long double p = a * c;
  long double pe = (ah.hi * c - p) + ah.lo * c;
  Pair den = FastTwoSum(1.0L, p);
  const Quotient t(a - c, 0, den.hi, den.lo + pe);
  Pair s = FastTwoSum(e.atan_hi, t.head);
  return s.hi + (s.lo + ((e.atan_lo + t.tail) + AtanSeries(t.rounded)));
}

// 1 < a < 2^70: pi/2 - arctan(1/a), with t = (1/a - c)/(1 + c/a) = (1 - c a)/(a + c).
long double AtanAboveOne(long double a) {
  // The index needs 128/a to a few bits only: a float division (off by
  // 2^-16 at most, which widens |t| by as little) leaves the x87 divider to
  // the quotient that matters.
  const int j = _mm_cvtss_si32(_mm_set_ss(static_cast<float>(kAtanSteps) / static_cast<float>(a)));
  const long double c = static_cast<long double>(j) * (1.0L / kAtanSteps);
  const AtanEntry& e = kAtanTable[j];
  Pair ah = Split(a);
  long double p = a * c;
  long double pe = (ah.hi * c - p) + ah.lo * c;
  Pair den = FastTwoSum(a, c);
  const Quotient t(1.0L - p, -pe, den.hi, den.lo);  // 1 - p exact: c a lies in [1/2, 4] or c = 0
  Pair s = FastTwoSum(e.complement_hi, -t.head);
  return s.hi + (s.lo + ((e.complement_lo - t.tail) - AtanSeries(t.rounded)));
}

}  // namespace

long double Sin(long double x) {
  long double ax = __builtin_fabsl(x);
  if (IsInfOrNan(x)) return x - x;  // invalid for an infinity, quiet for a NaN
  if (ax < kTinyLimit) {
    if (ax == 0) return x;
    RaiseTinyResult(ax, true);
    return x;
  }
  return SinOfReduced(Reduce(x, ax));
}

long double Cos(long double x) {
  long double ax = __builtin_fabsl(x);
  if (IsInfOrNan(x)) return x - x;
  if (ax < kTinyLimit) {
    if (ax != 0) RaiseTinyResult(ax, false);
    return 1.0L;
  }
  return CosOfReduced(Reduce(x, ax));
}

void SinCos(long double x, long double* sine, long double* cosine) {
  long double ax = __builtin_fabsl(x);
  if (IsInfOrNan(x)) {
    *sine = *cosine = x - x;
    return;
  }
  if (ax < kTinyLimit) {
    if (ax != 0) RaiseTinyResult(ax, true);
    *sine = x;
    *cosine = 1.0L;
    return;
  }
  Reduced r = Reduce(x, ax);
  unsigned r_negative;
  Kernel k = KernelOf(r, r_negative);
  const long double v[2] = {kSigns[r_negative] * k.Eval(0), k.Eval(1)};  // sin r, cos r
  const unsigned q = r.quadrant;
  *sine = kSigns[(q >> 1) & 1u] * v[q & 1u];
  *cosine = kSigns[((q + 1) >> 1) & 1u] * v[(q & 1u) ^ 1u];
}

long double ArcTan(long double x) {
  if (IsNan(x)) return x + x;  // before any ordered comparison, which a NaN makes invalid
  long double ax = __builtin_fabsl(x);
  long double v;
  if (ax < kTinyLimit) {
    if (ax == 0) return x;
    RaiseTinyResult(ax, true);
    return x;
  } else if (ax <= 1.0L) {
    v = AtanUpToOne(ax);
  } else if (ax < kAtanHugeLimit) {
    v = AtanAboveOne(ax);
  } else {
    v = kHalfPiHi + kHalfPiLo;  // 1/x no longer shows; the sum raises inexact
  }
  return kSigns[__builtin_signbit(x) ? 1 : 0] * v;
}

}  // namespace qx::xm
