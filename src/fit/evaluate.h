#pragma once
// Evaluation of the fitted equations: y' = f(x) of any of the 28 fits, for
// the summaries, the reports and the graph viewer alike. The equations are
// Formula<F> (fit/fit_formulas.h), which the fitting run's residual pass
// shares, so both give the same bits.
//
// Evaluate checks no domain: ln of a non-positive number, a division by zero
// or an overflow leaves whatever the arithmetic produces and is recorded in
// the floating-point exception record (numerics/fpu_guard.h), which callers
// that care read after the call. Power and SafeExp apply their own rules
// (numerics/ext_math.h).

#include <array>

#include "fit/fit_formulas.h"
#include "fit/fit_id.h"
#include "numerics/extended.h"

namespace qx {

struct CoefficientSet {
  long double A = 0;
  long double B = 0;
  long double C = 0;
};

// A polynomial fit's coefficients: element 0 holds their count n as a real,
// elements 1..n the coefficients of x^0 … x^(n−1). All zero evaluates to 0.
inline constexpr int kMaxPolyCoefficients = 20;
using PolyCoefficients = std::array<long double, kMaxPolyCoefficients + 1>;

// y' of `fit` at x from the coefficients `c` (and `poly` for fit 9);
// FitId::None or anything outside 1..28 gives 0. Allocates nothing.
long double Evaluate(FitId fit, const CoefficientSet& c, const PolyCoefficients& poly, long double x);

}  // namespace qx
