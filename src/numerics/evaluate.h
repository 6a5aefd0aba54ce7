#pragma once
// Evaluation of the fitted equations: the single place where y' = f(x) of
// any of the 28 fits is computed, by the fitting run's residual pass, the
// summaries, the reports and the graph viewer alike.
//
// Each equation is computed in one fixed order of operations, since results
// are compared digit for digit. Evaluate checks no domain: ln of a
// non-positive number, a division by zero or an overflow leaves whatever the
// arithmetic produces and is recorded in the floating-point exception record
// (numerics/fpu_guard.h), which callers that care read after the call.
// Power and SafeExp apply their own rules (numerics/ext_math.h).

#include <array>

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

// Euler's number as the program has always written it, to 18 significant
// digits; it is not the nearest extended value to e, and fit 4's results
// depend on the difference. Fit 4 raises it with Power.
inline constexpr long double kEulerE = 2.71828182845904523L;

// y' of fit `fitId` (1..28) at x from CurrentFit (and PolyCoef for fit 9);
// any other fit number gives 0. Allocates nothing.
long double Evaluate(int fitId, long double x);

}  // namespace qx
