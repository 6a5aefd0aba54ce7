#include "analysis/refine_poles.h"

#include "fit/fit_poles.h"

namespace qx::refine {

bool PoleInside(FitId fit, std::span<const long double> c, long double x_min, long double x_max) {
  const FitSpec& spec = Spec(fit);
  auto at = [&](std::size_t i) { return i < c.size() ? c[i] : 0; };
  // Where A is not part of the curve, B is its only coefficient.
  if (!spec.a_in_curve) return PoleWithin(spec, 0, at(0), 0, x_min, x_max);
  return PoleWithin(spec, at(0), at(1), at(2), x_min, x_max);
}

}  // namespace qx::refine
