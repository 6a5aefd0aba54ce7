#include "fit/fit_results.h"

#include "numerics/evaluate.h"

namespace qx {

std::array<FitResult, 30> FitResults{};
std::int32_t PairCount = 0;
long double XMin = 0, XMax = 0, YMin = 0, YMax = 0;
FitId BestCorrFit = 0;
FitId BestStdErrFit = 0;
bool FitsDone = false;

void LoadCurrentFit(FitId fit) {
  if (fit < 1 || fit > 29) {
    CurrentFit = {};
    return;
  }
  const FitResult& r = FitResults[static_cast<std::size_t>(fit)];
  CurrentFit.A = r.A;
  CurrentFit.B = r.B;
  CurrentFit.C = r.C;
}

}  // namespace qx
