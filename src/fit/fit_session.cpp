/*
 * Loads a fit's coefficients into the session's CurrentFit and resets the per-fit solve
 * bookkeeping, which SolveFixedFits does before solving.
 */
#include "fit/fit_session.h"

namespace qx {

void FitSession::LoadCurrentFit(FitId fit) {
  if (Number(fit) < 1 || Number(fit) > 29) {
    CurrentFit = {};
    return;
  }
  const FitResult& r = FitResults[fit];
  CurrentFit.A = r.A;
  CurrentFit.B = r.B;
  CurrentFit.C = r.C;
}

void FitSession::ClearSolveMethods() {
  FitSolveMethods.fill(SolveMethod::kClassic);
  DoubtfulFits.fill(DoubtfulFit{});
}

}  // namespace qx
