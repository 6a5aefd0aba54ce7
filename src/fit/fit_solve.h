#pragma once
// Solving the fixed fits from the sums of the first pass.

#include <cstdint>

#include "fit/fit_catalog.h"
#include "fit/fit_sums.h"

namespace qx {

// Solves fits 1..28 except 9 in order from `sums` over `pairs` pairs, writing
// coefficients and Available into FitResults. Each fit is either solved and
// back-transformed or marked unavailable; nothing else is touched.
void SolveFixedFits(const FitSums& sums, std::int32_t pairs);

// Makes fit `fit` available with the solution c of its linear problem (a
// better one than its classic solve found), back-transformed as that would be.
void ApplyFixedSolution(FitId fit, const long double* c);

}  // namespace qx
