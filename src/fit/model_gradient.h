#pragma once
// Each fitted equation as a function of its coefficients: its value and its
// partial derivatives at one x, for the least-squares refinement, from
// the fit table's ModelGradient<F> (fit/fit_gradients.h).
//
// The value is computed with the same operations in the same order as
// Evaluate (fit/evaluate.h), so a curve drawn from refined
// coefficients is the curve whose residuals were minimised, to the bit.
//
// Coefficients are passed as the curve uses them: A, B for the two-
// coefficient fits, A, B, C for the three-coefficient ones, B alone for
// fit 8 (its A is not part of the curve) and the polynomial's coefficients
// of x^0, x^1, ... for fit 9. Where a coefficient enters only through
// Power's truncated exponent of a negative base, the curve is a step
// function of it and its derivative is 0.

#include <span>

#include "fit/fit_catalog.h"

namespace qx {

// The most coefficients any fit has (the polynomial's table).
inline constexpr int kMaxModelCoefficients = 20;

// How many coefficients the curve of `fit` uses; `poly_count` is the
// polynomial's (fit 9 only). 0 for a number outside 1..28.
int ModelCoefficientCount(FitId fit, int poly_count = 0);

// The value of `fit` at x with coefficients c, and d value / d c[i] into
// gradient[i] for every i < c.size(). gradient must be at least as long as c.
long double ModelValueAndGradient(FitId fit, long double x, std::span<const long double> c,
                                  std::span<long double> gradient);

// The value alone, identical to ModelValueAndGradient's.
long double ModelValue(FitId fit, long double x, std::span<const long double> c);

}  // namespace qx
