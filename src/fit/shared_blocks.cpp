#include "fit/shared_blocks.h"

#include <algorithm>

#include "fit/fit_table.h"
#include "numerics/ext_math.h"
#include "numerics/fpu_guard.h"

namespace qx {

namespace {

// Logarithms are handed over in chunks of this many pairs: the caller's
// first chunk waits for them, the rest are ready before the caller is.
constexpr std::size_t kLogChunk = 64;

}  // namespace

SharedSums::SharedSums(FitSums& sums, HelperThread& helper) : sums_(sums), helper_(helper), helper_sums_(sums) {}

void SharedSums::Accumulate(std::span<const DataPair> block) {
  // Once the step exponential has stopped, nothing in the pass reads the
  // record any more: what the helper raised only has to be added to it.
  const bool checked = !ExpRangeFlag;
  int before_exceptions = 0;
  if (checked) {
    before_ = sums_;
    before_exceptions = PendingFpuExceptions();
  }
  const std::size_t n = block.size();
  logs_.resize(n);
  logs_done_.store(0, std::memory_order_relaxed);
  auto helper_share = [&] {
    for (std::size_t from = 0; from < n; from += kLogChunk) {
      const std::size_t count = std::min(kLogChunk, n - from);
      TakePairLogs(block.subspan(from, count), logs_.data() + from);
      logs_done_.store(static_cast<std::uint32_t>(from + count), std::memory_order_release);
      logs_done_.notify_all();
    }
    helper_sums_.AccumulatePowersAndTrig(block);
  };
  helper_.Start(helper_share);
  for (std::size_t from = 0; from < n; from += kLogChunk) {
    const std::size_t count = std::min(kLogChunk, n - from);
    for (std::uint32_t done; (done = logs_done_.load(std::memory_order_acquire)) < from + count;)
      AwaitChange(logs_done_, done);
    sums_.AccumulateGuarded(block.subspan(from, count), logs_.data() + from);
  }
  const HelperRecord record = helper_.Wait();
  if (record.exceptions == 0 || !checked) {
    RaiseFpuExceptions(record.exceptions);
    sums_.CopyPowersAndTrig(helper_sums_);
    return;
  }
  sums_ = before_;
  ExpRangeFlag = false;
  SetFpuExceptions(before_exceptions);
  sums_.Accumulate(block);
  helper_sums_.CopyPowersAndTrig(sums_);
}

namespace {

// Transcendental functions per pair in a fit's formula: the order in which
// the fits are handed out, so that the cheap ones even out the end.
int Cost(FitId fit) { return Spec(fit).cost; }

}  // namespace

SharedResiduals::SharedResiduals(ResidualAccumulator& residuals, HelperThread& helper)
    : residuals_(residuals), helper_(helper) {
  const auto& fits = residuals_.fits();
  for (std::size_t i = 0; i < fits.size(); ++i) {
    order_.push_back(i);
    uses_ln_x_.push_back(ResidualAccumulator::UsesLnX(fits[i].fit));
  }
  // The caller takes the logarithms first, so the helper starts with the
  // costly fits that do without them.
  std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
    const int ca = Cost(fits[a].fit), cb = Cost(fits[b].fit);
    if (ca != cb) return ca > cb;
    return !uses_ln_x_[a] && uses_ln_x_[b];
  });
}

void SharedResiduals::Accumulate(std::span<const DataPair> block) {
  residuals_.BeginBlock(block.size());
  next_.store(0, std::memory_order_relaxed);
  logs_ready_.store(false, std::memory_order_relaxed);
  auto share = [&] { SweepUntilDone(block); };
  helper_.Start(share);
  residuals_.TakeLogs(block);
  logs_ready_.store(true, std::memory_order_release);
  logs_ready_.notify_all();
  SweepUntilDone(block);
  const HelperRecord record = helper_.Wait();
  // Nothing reads the record or the range flag during this pass; what the
  // helper's fits raised joins what the caller's raised, before the block's
  // progress is shown, as on a single thread.
  RaiseFpuExceptions(record.exceptions);
  if (record.exp_range) ExpRangeFlag = true;
}

void SharedResiduals::SweepUntilDone(std::span<const DataPair> block) {
  for (;;) {
    const std::size_t k = next_.fetch_add(1, std::memory_order_relaxed);
    if (k >= order_.size()) return;
    const std::size_t index = order_[k];
    if (uses_ln_x_[index]) logs_ready_.wait(false, std::memory_order_acquire);
    residuals_.SweepOne(index, block);
  }
}

}  // namespace qx
