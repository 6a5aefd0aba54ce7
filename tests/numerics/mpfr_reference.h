#pragma once
// Measures a long-double implementation of a real function against MPFR.
//
// For every argument the harness computes the exact value (at a precision far
// beyond the 64-bit significand) and the correctly rounded long double (MPFR
// at 64 bits, round to nearest, with the exponent range and the subnormal
// rounding of the x87 extended format). It then records the error of the
// result in ulps of the exact value and whether the result is the correctly
// rounded one.
//
// The ulp of a value v is 2^(E-64) for 2^(E-1) <= |v| < 2^E, never below the
// spacing of the subnormals (2^-16445): a subnormal result is judged on the
// grid it can be represented on. An infinite result stands for 2^16384, the
// value an overflow rounds to, so that a result that overflowed just above
// the largest finite number counts as a rounding error, not an infinite one.

#include <mpfr.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace qx::testing {

// An MPFR function of one argument, e.g. mpfr_exp, mpfr_log, mpfr_sin.
using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// A long double built from its fields: the 64-bit significand (with its
// explicit integer bit) and the sign-and-exponent word.
long double LongDoubleFromBits(std::uint64_t significand, std::uint16_t sign_exponent);

// Arguments spread over a range, reproducible on every machine (no standard
// library distribution, whose algorithms differ between implementations).
class ArgumentSource {
 public:
  explicit ArgumentSource(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Bits();
  // Uniform in [lo, hi).
  long double Uniform(long double lo, long double hi);
  // Magnitude 2^e with e uniform in [min_exponent, max_exponent), random
  // significand; negative with the probability given.
  long double LogUniform(int min_exponent, int max_exponent, double negative_share = 0);
  // A random positive subnormal.
  long double Subnormal();

 private:
  std::uint64_t state_;
};

class MpfrReference {
 public:
  explicit MpfrReference(MpfrFunction function);
  ~MpfrReference();
  MpfrReference(const MpfrReference&) = delete;
  MpfrReference& operator=(const MpfrReference&) = delete;

  // The correctly rounded long double of the function at x.
  long double CorrectlyRounded(long double x);

  // The error of `result` as the function's value at x, in ulps.
  double UlpError(long double x, long double result);

  // Measures one result and adds it to the summary.
  void Check(long double x, long double result);

  std::size_t count() const { return count_; }
  std::size_t correctly_rounded() const { return correctly_rounded_; }
  double CorrectlyRoundedShare() const;
  double max_ulps() const { return max_ulps_; }
  long double worst_argument() const { return worst_argument_; }
  long double worst_result() const { return worst_result_; }

  // One line with count, maximum error (and where), share correctly rounded.
  std::string Summary(const std::string& name) const;

 private:
  void Exact(long double x);
  double ErrorOfExact(long double result);

  MpfrFunction function_;
  mpfr_t arg_;
  mpfr_t exact_;
  mpfr_t rounded_;
  mpfr_t diff_;
  std::size_t count_ = 0;
  std::size_t correctly_rounded_ = 0;
  double max_ulps_ = 0;
  long double worst_argument_ = 0;
  long double worst_result_ = 0;
};

}  // namespace qx::testing
