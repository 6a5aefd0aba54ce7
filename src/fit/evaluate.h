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

// The coefficients Evaluate reads. Callers load the fit's coefficients into
// it before evaluating (the fit being shown is held by the caller).
extern CoefficientSet CurrentFit;

// The polynomial fit's coefficients: element 0 holds their count n as a real,
// elements 1..n the coefficients of x^0 … x^(n−1). All zero until a
// polynomial has been fitted, so the polynomial evaluates to 0 until then.
inline constexpr int kMaxPolyCoefficients = 20;
extern std::array<long double, kMaxPolyCoefficients + 1> PolyCoef;

// y' of `fit` at x from CurrentFit (and PolyCoef for fit 9); FitId::None
// or anything outside 1..28 gives 0. Allocates nothing.
long double Evaluate(FitId fit, long double x);

}  // namespace qx
