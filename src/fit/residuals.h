#pragma once
// The second pass of a fitting run: residuals of every available fit, and
// the statistics derived from them.

#include <cstdint>
#include <span>
#include <vector>

#include "data/data_pair.h"
#include "fit/fit_catalog.h"
#include "fit/fit_session.h"
#include "fit/shifted_sums.h"

namespace qx {

// Adds the residuals of one block to MaxError and SumSqErr of every
// available fixed fit of `results`. Built once per pass: it takes the
// coefficients as they stand there and keeps, per pass, what does not depend on the pair
// (logarithms of coefficients), so that each pair costs one logarithm of x
// instead of one per fit. Gives bit for bit what Evaluate gives.
class ResidualAccumulator {
 public:
  explicit ResidualAccumulator(FitResultTable& results);
  void Accumulate(std::span<const DataPair> pairs);

  // Accumulate in steps, for sharing a block's fits between threads:
  // BeginBlock, then TakeLogs, then SweepOne once for every index of fits(),
  // in any order and on any thread. A fit that UsesLnX must wait for
  // TakeLogs; the others need only BeginBlock.
  void BeginBlock(std::size_t pairs);
  void TakeLogs(std::span<const DataPair> pairs);
  void SweepOne(std::size_t index, std::span<const DataPair> pairs) const;
  static bool UsesLnX(FitId fit);

  // One fit's value at x, given ln x; exposed for the test that holds it to
  // Evaluate bit for bit.
  struct Prepared;
  using SweepFn = void (*)(const Prepared&, std::span<const DataPair>, const long double* ln_x);
  struct Prepared {
    FitId fit;
    long double A, B, C;
    long double ln_a, ln_b;  // logarithms of coefficients (or of e, for fit 4)
    SweepFn sweep;           // the fit's residual loop over a block
    FitResult* result = nullptr;  // where the sweep adds its residuals
  };
  static long double Value(const Prepared& p, long double x, long double lnx);
  const std::vector<Prepared>& fits() const { return fits_; }

 private:
  std::vector<Prepared> fits_;
  bool needs_ln_x_ = false;
  std::vector<long double> ln_x_;     // ln x of the pairs of the current block
  std::vector<long double> no_ln_x_;  // zeros, for the fits that need no ln x
};

// Correlation and standard error of every fixed fit of `session` from its
// residual sums, the unavailability of absurd correlations, and the best fits. `pairs` is
// the count of the second pass; sum_y and sum_yy are those of the first.
// With `shifted` (the first pass's sums about the first pair) the spread of y
// is taken from those where sum_yy - sum_y^2/n has lost its accuracy. A fit
// worse than the mean (SSE above the spread) shows a correlation of 0.
void FinishStatistics(FitSession& session, std::int32_t pairs, long double sum_y, long double sum_yy,
                      const ShiftedSums* shifted = nullptr);

}  // namespace qx
