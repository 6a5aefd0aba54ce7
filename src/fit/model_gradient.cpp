#include "fit/model_gradient.h"

#include "fit/fit_table.h"

namespace qx {

int ModelCoefficientCount(FitId fit, int poly_count) {
  if (fit == kPolynomialFit)
    return poly_count < 0 ? 0 : (poly_count > kMaxModelCoefficients ? kMaxModelCoefficients : poly_count);
  // Where A is not part of the curve, B is its only coefficient.
  if (!Spec(fit).a_in_curve) return 1;
  return FixedCoefficientCount(fit);
}

long double ModelValueAndGradient(FitId fit, long double x, std::span<const long double> c,
                                  std::span<long double> gradient) {
  return IsFit(fit) ? Spec(fit).gradient(x, c, gradient) : 0;
}

long double ModelValue(FitId fit, long double x, std::span<const long double> c) {
  return IsFit(fit) ? Spec(fit).gradient(x, c, {}) : 0;
}

}  // namespace qx
