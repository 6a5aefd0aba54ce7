/*
 * Implements the MPFR harness. A seeded splitmix64 generator builds reproducible long-double
 * arguments by setting their bit fields directly. MpfrReference holds four MPFR variables of fixed
 * precision. Exact computes the value at 128 bits, ErrorOfExact converts the difference from a
 * result into ulps of that value, and CorrectlyRounded emulates the 64-bit format's rounding,
 * range and subnormals. Check combines these calls and adds each result to running totals: a
 * count, a correctly rounded count and the worst error with where it occurred.
 */
#include "numerics/mpfr_reference.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace qx::testing {
namespace {

constexpr int kSignificandBits = 64;
// Exponents in MPFR's convention (a value is 0.1xxx * 2^e): the smallest
// subnormal 2^-16445 has e = -16444, the largest finite value e = 16384.
constexpr mpfr_exp_t kMinExponent = -16444;
constexpr mpfr_exp_t kMaxExponent = 16384;
// The ulp is never smaller than 2^-16445, the spacing of the subnormals.
constexpr long kSmallestUlpExponent = -16445;
// Twice the 64 bits: the measured error is the result's own to 2^-60 ulp.
constexpr mpfr_prec_t kExactPrecision = 128;
// Errors this close to half an ulp are settled by MPFR's own rounding.
constexpr double kUndecided = 0x1p-40;

}  // namespace

long double LongDoubleFromBits(std::uint64_t significand, std::uint16_t sign_exponent) {
  long double value = 0;
  // The eight significand bytes come first and the sign-and-exponent word follows them, matching
  // the in-memory layout the header describes.
  std::memcpy(&value, &significand, sizeof significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + sizeof significand, &sign_exponent,
              sizeof sign_exponent);
  return value;
}

std::uint64_t ArgumentSource::Bits() {
  // splitmix64
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

long double ArgumentSource::Uniform(long double lo, long double hi) {
  // The 64 random bits scaled by 2^-64 give u in [0, 1).
  const long double u = static_cast<long double>(Bits()) * 0x1p-64L;
  // lo + (hi - lo) * u can round up to hi when u is close to 1, so the result is capped at the
  // value just below hi to keep the interval half-open.
  return std::min(lo + (hi - lo) * u, std::nextafter(hi, lo));
}

long double ArgumentSource::LogUniform(int min_exponent, int max_exponent, double negative_share) {
  const int span = max_exponent - min_exponent;
  // Requires max_exponent > min_exponent, since span is used as a modulus.
  const int e = min_exponent + static_cast<int>(Bits() % static_cast<std::uint64_t>(span));
  // The top 53 bits form a double in [0, 1), and the value is negative when that double falls
  // below negative_share.
  const bool negative = static_cast<double>(Bits() >> 11) * 0x1p-53 < negative_share;
  // The stored exponent is e biased by 16383, at least 1, so the field never marks a subnormal.
  // Together with the integer bit set below, the value lies in [2^e, 2^(e+1)).
  const auto field = static_cast<std::uint16_t>(std::max(e + 16383, 1) | (negative ? 0x8000 : 0));
  return LongDoubleFromBits(Bits() | (1ULL << 63), field);
}

long double ArgumentSource::Subnormal() {
  // Shifting right by 1 to 63 bits clears the integer bit, as a zero exponent field requires. An
  // all-zero significand is replaced by 1, the smallest subnormal.
  const std::uint64_t significand = Bits() >> (1 + Bits() % 63);
  return LongDoubleFromBits(significand == 0 ? 1 : significand, 0);
}

MpfrReference::MpfrReference(MpfrFunction function) : function_(function) {
  mpfr_init2(arg_, kSignificandBits);
  mpfr_init2(exact_, kExactPrecision);
  mpfr_init2(rounded_, kSignificandBits);
  // The difference is held at twice the exact precision.
  mpfr_init2(diff_, 2 * kExactPrecision);
}

// mpfr_clears takes a list ended by a null pointer of type mpfr_ptr.
MpfrReference::~MpfrReference() { mpfr_clears(arg_, exact_, rounded_, diff_, static_cast<mpfr_ptr>(nullptr)); }

long double MpfrReference::CorrectlyRounded(long double x) {
  mpfr_set_ld(arg_, x, MPFR_RNDN);
  const mpfr_exp_t saved_min = mpfr_get_emin();
  const mpfr_exp_t saved_max = mpfr_get_emax();
  // The exponent range is set to that of the 64-bit format only for this computation. The previous
  // range is restored before returning, so Exact and other MPFR users keep theirs.
  mpfr_set_emin(kMinExponent);
  mpfr_set_emax(kMaxExponent);
  int inexact = function_(rounded_, arg_, MPFR_RNDN);
  // mpfr_check_range must follow the function call, using its inexact result, to turn out-of-range
  // values into infinity or an underflowed value.
  inexact = mpfr_check_range(rounded_, inexact, MPFR_RNDN);
  // mpfr_subnormalize then rounds small results again onto the subnormal grid, so that they match
  // the long double.
  mpfr_subnormalize(rounded_, inexact, MPFR_RNDN);
  const long double value = mpfr_get_ld(rounded_, MPFR_RNDN);
  mpfr_set_emin(saved_min);
  mpfr_set_emax(saved_max);
  return value;
}

void MpfrReference::Exact(long double x) {
  mpfr_set_ld(arg_, x, MPFR_RNDN);
  // Unlike CorrectlyRounded, this works in MPFR's current exponent range, so the exact value does
  // not overflow or underflow at the bounds of the 64-bit format.
  function_(exact_, arg_, MPFR_RNDN);
}

double MpfrReference::ErrorOfExact(long double result) {
  constexpr double kInfinite = std::numeric_limits<double>::infinity();
  // NaN or infinity only matches itself, with an error of 0 or infinite.
  if (mpfr_nan_p(exact_)) return std::isnan(result) ? 0 : kInfinite;
  if (std::isnan(result)) return kInfinite;
  if (mpfr_inf_p(exact_)) {
    return std::isinf(result) && (result < 0) == (mpfr_sgn(exact_) < 0) ? 0 : kInfinite;
  }
  long ulp_exponent = kSmallestUlpExponent;
  if (!mpfr_zero_p(exact_)) {
    const long e = std::min<long>(mpfr_get_exp(exact_), kMaxExponent);
    // MPFR's exponent e means 2^(e-1) <= |v| < 2^e, so the ulp is 2^(e-64). For example, v = 1.5
    // has e = 1 and ulp 2^-63.
    ulp_exponent = std::max(e - kSignificandBits, kSmallestUlpExponent);
  }
  if (std::isinf(result)) {
    // Every value from 2^16384 on rounds to infinity.
    const bool beyond = mpfr_sgn(exact_) > 0 ? mpfr_cmp_ui_2exp(exact_, 1, kMaxExponent) >= 0
                                             : mpfr_cmp_si_2exp(exact_, -1, kMaxExponent) <= 0;
    // An infinity of the right sign is the correct rounding of any value at or beyond 2^16384 in
    // magnitude. For a smaller value, the infinity stands for 2^16384 and is measured as a finite
    // difference.
    if (beyond && (result < 0) == (mpfr_sgn(exact_) < 0)) return 0;
    mpfr_set_si_2exp(diff_, result < 0 ? -1 : 1, kMaxExponent, MPFR_RNDN);
  } else {
    mpfr_set_ld(diff_, result, MPFR_RNDN);
  }
  mpfr_sub(diff_, diff_, exact_, MPFR_RNDN);
  // Scaling by 2^-ulp_exponent expresses the difference in ulps.
  mpfr_mul_2si(diff_, diff_, -ulp_exponent, MPFR_RNDN);
  return std::fabs(mpfr_get_d(diff_, MPFR_RNDN));
}

double MpfrReference::UlpError(long double x, long double result) {
  Exact(x);
  return ErrorOfExact(result);
}

void MpfrReference::Check(long double x, long double result) {
  const double error = UlpError(x, result);
  // A result is the correctly rounded one exactly when it is within half an
  // ulp of the exact value; only a near tie needs the (slower) rounded value.
  bool correct = error < 0.5 - kUndecided;
  // In the undecided band around half an ulp, the verdict comes from comparing with MPFR's rounded
  // value. Errors above the band stay incorrect.
  if (std::fabs(error - 0.5) <= kUndecided) {
    const long double rounded = CorrectlyRounded(x);
    correct = result == rounded || (std::isnan(result) && std::isnan(rounded));
  }
  ++count_;
  if (correct) ++correctly_rounded_;
  // The first result is always recorded, so the worst argument is defined even when every error is
  // 0.
  if (error > max_ulps_ || count_ == 1) {
    max_ulps_ = error;
    worst_argument_ = x;
    worst_result_ = result;
  }
}

double MpfrReference::CorrectlyRoundedShare() const {
  // A harness with no results reports a share of 0 instead of dividing by zero.
  return count_ == 0 ? 0 : static_cast<double>(correctly_rounded_) / static_cast<double>(count_);
}

std::string MpfrReference::Summary(const std::string& name) const {
  char line[256];
  // The line is truncated to 255 characters if it is longer. The worst argument is printed with 21
  // significant digits, enough to tell long doubles apart.
  std::snprintf(line, sizeof line,
                "%s: %zu arguments, max error %.6f ulp (at x = %.21Lg), correctly rounded %.4f %% "
                "(%zu not)",
                name.c_str(), count_, max_ulps_, worst_argument_, 100 * CorrectlyRoundedShare(),
                count_ - correctly_rounded_);
  return line;
}

}  // namespace qx::testing
