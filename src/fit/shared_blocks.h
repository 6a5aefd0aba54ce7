#pragma once
// The block work of a fitting run's two passes, shared with a helper thread,
// with results identical to the bit to the work done on the calling thread
// alone: each sum still grows pair by pair in file order on one thread, and
// the exception record and ExpRangeFlag come out as a single thread leaves
// them, at the same points.

#include <atomic>
#include <span>
#include <vector>

#include "data/data_pair.h"
#include "fit/fit_sums.h"
#include "fit/helper_thread.h"
#include "fit/residuals.h"

namespace qx {

// FitSums::Accumulate of one block: the helper takes the power and
// trigonometric sums, the caller the rest. While the step exponential still
// runs, its checks must see every exception of the block in program order;
// should the helper's share raise any, the block is added again on the
// calling thread alone from where it started (at most once per run: that
// block's checks end the step exponential).
void AccumulateShared(FitSums& sums, std::span<const DataPair> block, HelperThread& helper);

// ResidualAccumulator::Accumulate of each block, its fits shared out between
// the caller and the helper as each becomes free.
class SharedResiduals {
 public:
  SharedResiduals(ResidualAccumulator& residuals, HelperThread& helper);
  void Accumulate(std::span<const DataPair> block);

 private:
  void SweepUntilDone(std::span<const DataPair> block);

  ResidualAccumulator& residuals_;
  HelperThread& helper_;
  std::vector<std::size_t> order_;  // indexes into residuals_.fits(), costliest first
  std::vector<bool> uses_ln_x_;     // by index into residuals_.fits()
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> logs_ready_{false};
};

}  // namespace qx
