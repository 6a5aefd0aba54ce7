#pragma once
// Solving the fixed fits from the sums of the first pass.

#include <cstdint>

#include "fit/fit_catalog.h"
#include "fit/fit_session.h"
#include "fit/fit_sums.h"

namespace qx {

// Solves fits 1..28 except 9 in order from `sums` over `pairs` pairs, writing
// coefficients and Available into the session's FitResults (and how each
// was solved into its FitSolveMethods). Each fit is either solved and
// back-transformed or marked unavailable; nothing else is touched.
void SolveFixedFits(FitSession& session, const FitSums& sums, std::int32_t pairs);

// Makes `r`, the result of fit `fit`, available with the solution c of its
// linear problem (a better one than its classic solve found),
// back-transformed as that would be.
void ApplyFixedSolution(FitResult& r, FitId fit, const long double* c);

}  // namespace qx
