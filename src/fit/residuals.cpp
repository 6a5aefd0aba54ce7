#include "fit/residuals.h"

#include <cmath>

#include "fit/fit_results.h"
#include "numerics/evaluate.h"

namespace qx {

ResidualAccumulator::ResidualAccumulator() {
  for (FitId f = kFirstFit; f <= kLastFit; ++f) {
    if (f != kPolynomialFit && FitResults[static_cast<std::size_t>(f)].Available == 1) fits_.push_back(f);
  }
}

void ResidualAccumulator::Accumulate(std::span<const DataPair> pairs) {
  for (const DataPair& pair : pairs) {
    for (FitId f : fits_) {
      FitResult& r = FitResults[static_cast<std::size_t>(f)];
      LoadCurrentFit(f);
      const long double d = fabsl(pair.y - Evaluate(f, pair.x));
      if (d > r.MaxError) r.MaxError = d;
      r.SumSqErr += d * d;
    }
  }
}

void FinishStatistics(std::int32_t pairs, long double sum_y, long double sum_yy) {
  BestCorrFit = 0;
  BestStdErrFit = 0;
  long double best_r = 0;
  long double best_se = 1E4000L;
  FitResult& poly = FitResults[kPolynomialFit];
  poly.Correlation = 0;
  poly.MaxError = 0;
  poly.SumSqErr = 0;

  const long double n = pairs;
  const long double syy = sum_yy - (sum_y * sum_y) / n;
  for (FitId f = kFirstFit; f <= kLastFit; ++f) {
    if (f == kPolynomialFit) continue;
    FitResult& r = FitResults[static_cast<std::size_t>(f)];
    r.Correlation = syy == 0 ? 1 : sqrtl(fabsl(1 - fabsl(r.SumSqErr / syy)));
    r.StdError = pairs > 2 ? sqrtl(r.SumSqErr / (n - 2)) : 1;
    if (r.Available == 1) {
      if (r.Correlation > 10000) r.Available = 0;
      // NaN statistics fail both comparisons, so such a fit is never best.
      if (r.Correlation > best_r && r.Correlation <= 1.001L) {
        best_r = r.Correlation;
        BestCorrFit = f;
      }
      if (r.StdError < best_se) {
        best_se = r.StdError;
        BestStdErrFit = f;
      }
    }
  }
}

}  // namespace qx
