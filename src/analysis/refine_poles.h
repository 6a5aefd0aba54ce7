#pragma once
// Whether a fitted curve runs off to infinity somewhere within the data:
// the rational forms where their denominator vanishes, and the forms in
// 1/x at x = 0. Least squares across such a pole means nothing, and a step
// of the refinement must never carry one into the data. The fit's pole
// rule (fit/fit_poles.h) says where its poles are.

#include <span>

#include "fit/fit_id.h"

namespace qx::refine {

bool PoleInside(FitId fit, std::span<const long double> c, long double x_min, long double x_max);

}  // namespace qx::refine
