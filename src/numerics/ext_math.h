#pragma once
// Extended-precision helpers shared by the fitting engine, the evaluation of
// fits, the number texts and the graph viewer.
//
// Everything here is on the per-pair hot path, so the functions are inline,
// allocate nothing and add no checks beyond their stated rules. Rounding to
// an integer ("Round") is to nearest with ties to even, the arithmetic's
// default; "Trunc" is toward zero. The clamping conversions compare with
// their bounds before converting, so no argument ever overflows an integer.
// A NaN argument to an integer conversion raises the invalid-operation
// exception (as the hardware conversion would) and yields the lower bound.

#include <cfenv>
#include <cmath>
#include <cstdint>

#include "numerics/extended.h"
#include "numerics/xmath.h"

namespace qx {

// Set when SafeExp had to bound its argument. Nothing in this module clears
// it: the fitting run clears it and reads it at its own fixed points. Each
// thread has its own, like the exception record; a run that shares work with
// a second thread merges that thread's flag into the caller's. It is the
// arithmetic's status, as the exception record is, not a result: what a
// fitting run makes of it is kept in its session (LastRunSums.StepExpFailed).
extern thread_local constinit bool ExpRangeFlag;

namespace detail {

// The hardware's answer to an integer conversion it cannot do: the invalid
// exception is recorded and the caller returns its substitute value.
inline void RaiseInvalid() { std::feraiseexcept(FE_INVALID); }

inline long double RoundHalfEven(long double x) { return rintl(x); }

}  // namespace detail

// Bounds of SafeExp's argument.
inline constexpr long double kExpArgLimit = 11000.0L;

// e^x for −11000 < x < 11000. Beyond that (and for NaN) the argument is
// bounded: e^11000 for x ≥ 11000, otherwise e^−11000, and ExpRangeFlag is set.
// Both bounds are finite extended values.
inline long double SafeExp(long double x) {
  if (-kExpArgLimit < x && x < kExpArgLimit) return xm::Exp(x);
  ExpRangeFlag = true;
  return xm::Exp(x >= kExpArgLimit ? kExpArgLimit : -kExpArgLimit);
}

// Trunc(x) clamped to −32768..32767.
inline std::int16_t TruncClampInt(long double x) {
  if (x > 32767.0L) return 32767;
  if (x < -32768.0L) return -32768;
  if (std::isnan(x)) {
    detail::RaiseInvalid();
    return -32768;
  }
  return static_cast<std::int16_t>(x);
}

// Round(x) clamped to −32768..32767.
inline std::int16_t RoundClampInt(long double x) {
  if (x > 32767.0L) return 32767;
  if (x < -32768.0L) return -32768;
  if (std::isnan(x)) {
    detail::RaiseInvalid();
    return -32768;
  }
  return static_cast<std::int16_t>(detail::RoundHalfEven(x));
}

// Round(x) clamped to the symmetric range −2147483647..2147483647.
inline std::int32_t RoundClampLong(long double x) {
  if (x > 2147483647.0L) return 2147483647;
  if (x < -2147483647.0L) return -2147483647;
  if (std::isnan(x)) {
    detail::RaiseInvalid();
    return -2147483647;
  }
  return static_cast<std::int32_t>(detail::RoundHalfEven(x));
}

// Round(x) clamped to the pixel range −10..650 that the plot can clip.
inline std::int16_t RoundClampScreen(long double x) {
  if (x > 650.0L) return 650;
  if (x < -10.0L) return -10;
  if (std::isnan(x)) {
    detail::RaiseInvalid();
    return -10;
  }
  return static_cast<std::int16_t>(detail::RoundHalfEven(x));
}

// a raised to b with fixed rules where exp(b·ln a) would fail:
//   a > 0: 1 when b = 0, else SafeExp(ln(a)·b);
//   a = 0: 1 when b = 0, else 0 (no division by zero for negative b);
//   a < 0: the exponent is truncated to an integer n first (so a fractional
//          exponent is never an error) and the result is ±SafeExp(n·ln|a|),
//          negative for odd n.
inline long double Power(long double a, long double b) {
  if (a > 0) {
    if (b == 0) return 1;
    return SafeExp(xm::Ln(a) * b);
  }
  if (a == 0) return b == 0 ? 1 : 0;
  const std::int16_t n = TruncClampInt(b);
  const long double r = SafeExp(static_cast<long double>(n) * xm::Ln(fabsl(a)));
  return (n % 2 != 0) ? -r : r;
}

// ln(x) / ln(10); x ≤ 0 raises invalid or division by zero as ln does.
inline long double Log10(long double x) { return xm::Ln(x) / xm::Ln(10.0L); }

// The sign of x as −1 or +1. Defined for x ≠ 0: zero and NaN have no sign
// here; they record an invalid operation and give 0.
inline std::int16_t Sign(long double x) {
  if (x > 0) return 1;
  if (x < 0) return -1;
  detail::RaiseInvalid();
  return 0;
}

// Round(x + 0.5·Sign(x)): a half is added away from zero before the
// ties-to-even rounding, so RoundAway(-2) is -2 but RoundAway(-3) is -4.
// A result outside the 16-bit range records an invalid operation and gives
// −32768, as the hardware conversion does.
inline std::int16_t RoundAway(long double x) {
  const long double r = detail::RoundHalfEven(x + 0.5L * Sign(x));
  if (r >= -32768.0L && r <= 32767.0L) return static_cast<std::int16_t>(r);
  detail::RaiseInvalid();
  return -32768;
}

// The largest integral value not above x (rounding toward minus infinity for
// this one operation; the rounding direction in force is kept). Magnitudes
// of 2^64 and more are integral already and come back unchanged.
inline long double Floor(long double x) { return floorl(x); }

}  // namespace qx
