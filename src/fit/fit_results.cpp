/*
 * Holds the namespace-level fit results, data ranges and best-fit markers, and copies one fit's A,
 * B, C into CurrentFit for evaluation.
 */
#include "fit/fit_results.h"

#include "fit/evaluate.h"

namespace qx {

FitResultTable FitResults{};
std::int32_t PairCount = 0;
long double XMin = 0, XMax = 0, YMin = 0, YMax = 0;
FitId BestCorrFit = FitId::None;
FitId BestStdErrFit = FitId::None;
bool FitsDone = false;

void LoadCurrentFit(FitId fit) {
  if (Number(fit) < 1 || Number(fit) > 29) {
    CurrentFit = {};
    return;
  }
  const FitResult& r = FitResults[fit];
  CurrentFit.A = r.A;
  CurrentFit.B = r.B;
  CurrentFit.C = r.C;
}

}  // namespace qx
