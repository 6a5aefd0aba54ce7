#pragma once
// The block work of a fitting run's two passes, shared with a helper thread,
// with results identical to the bit to the work done on the calling thread
// alone: each sum still grows pair by pair in file order on one thread, and
// the exception record and ExpRangeFlag come out as a single thread leaves
// them, at the same points.

#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "data/data_pair.h"
#include "fit/fit_sums.h"
#include "fit/helper_thread.h"
#include "fit/residuals.h"

namespace qx {

// FitSums::Accumulate of each block: the helper takes the logarithms the
// guarded sums need (first, a chunk at a time, for the caller to follow),
// then the power and trigonometric sums; the caller takes the rest. The helper adds into a copy of
// its members of its own (two threads writing into one cache line would
// cost more than the sums) that is copied back after every block. While the
// step exponential still runs, its checks must see every exception of the
// block in program order; should the helper's share raise any, the block is
// added again on the calling thread alone from where it started (at most
// once per run: that block's checks end the step exponential).
class SharedSums {
 public:
  SharedSums(FitSums& sums, HelperThread& helper);
  void Accumulate(std::span<const DataPair> block);

 private:
  FitSums& sums_;
  HelperThread& helper_;
  FitSums helper_sums_;  // the helper's members are current, the others unused
  FitSums before_;       // the sums at the start of a block that may be redone
  std::vector<PairLogs> logs_;          // taken by the helper, a chunk at a time
  std::atomic<std::uint32_t> logs_done_{0};  // pairs of the block whose logs are ready
};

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
