#include "fit/fitting_run.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "data/data_file.h"
#include "fit/centred_refit.h"
#include "fit/fit_solve.h"
#include "fit/fit_sums.h"
#include "fit/helper_thread.h"
#include "fit/residuals.h"
#include "fit/shared_blocks.h"
#include "fit/solver.h"
#include "numerics/ext_math.h"
#include "numerics/fpu_guard.h"
#include "numerics/number_text.h"

namespace qx {

std::string ProgressPercent(std::int64_t read, std::int32_t pairs) {
  // An empty file is read completely by its single empty block.
  const long double p = pairs > 0 ? (100.0L * read) / pairs : 100.0L;
  return RealToText(p, 3, 1) + " %";
}

namespace {

int run_threads = 1;

void PublishRanges(FitSession& session, const FitSums& sums) {
  session.XMin = sums.XMin;
  session.XMax = sums.XMax;
  session.YMin = sums.YMin;
  session.YMax = sums.YMax;
}

// One pass in the shared block pattern, with progress and the break request
// polled after every block. Returns false when the user aborted. The
// progress display is closed however the pass ends, a read failure included.
template <typename PerBlock>
bool RunPass(DataFileReader& reader, int phase, int block_pairs, FitProgress& progress,
             PerBlock per_block) {
  struct PhaseScope {
    FitProgress& progress;
    int phase;
    ~PhaseScope() { progress.PhaseEnded(phase); }
  };
  const std::int32_t pairs = reader.PairCount();
  progress.PhaseStarted(phase, pairs, block_pairs);
  const PhaseScope scope{progress, phase};
  std::int64_t read = 0;
  return ReadAllBlocks(reader, block_pairs, [&](std::span<const DataPair> block) {
    per_block(block);
    read += static_cast<std::int64_t>(block.size());
    progress.BlockDone(phase, ProgressPercent(read, pairs));
    return !progress.TakeBreakRequest();
  });
}

// A run that does not complete (aborted, or stopped by a read failure)
// leaves no range flag behind for whoever reads it next.
struct RangeFlagCleanup {
  bool completed = false;
  ~RangeFlagCleanup() {
    if (!completed) ExpRangeFlag = false;
  }
};

// The second thread, where one was asked for and the system gives one; the
// run is the same without it, only slower.
void StartHelper(std::optional<HelperThread>& helper, int threads) {
  if (threads < 2) return;
  try {
    helper.emplace();
  } catch (const std::system_error&) {
  }
}

}  // namespace

void SetFitRunThreads(int threads) { run_threads = std::clamp(threads, 1, 2); }

int FitRunThreads() { return run_threads; }

FitRunOutcome PerformFits(FitSession& session, const std::string& file_name, FitProgress& progress) {
  return PerformFits(session, file_name, progress, run_threads);
}

FitRunOutcome PerformFits(FitSession& session, const std::string& file_name, FitProgress& progress, int threads) {
  ResetFpu();
  ExpRangeFlag = false;
  session.FitsDone = false;
  progress.RunStarted(file_name);

  FitSums& sums = session.LastRunSums;
  sums.Clear();
  FitResultTable& results = session.FitResults;
  results = {};
  for (FitId f = kFirstFit; f <= kLastFit; ++f) results[static_cast<std::size_t>(f)].Available = 1;
  PublishRanges(session, sums);

  RangeFlagCleanup cleanup;
  // Made after the record was cleared; it takes this thread's floating-point
  // control settings.
  std::optional<HelperThread> helper;
  StartHelper(helper, threads);

  // Phase 1: the sums. Each pass holds its file only while it reads.
  int block_pairs = 0;
  {
    DataFileReader first(file_name);
    session.FittedFile = first.Identity();
    session.PairCount = first.PairCount();
    results[kPolynomialFit].Available = session.PairCount >= 4 ? 1 : 0;
    block_pairs = BlockPairs(session.PairCount);
    session.CurrentBlockPairs = static_cast<std::uint16_t>(block_pairs);
    std::optional<SharedSums> shared;
    if (helper) shared.emplace(sums, *helper);
    const bool phase1 = RunPass(first, 1, block_pairs, progress, [&](std::span<const DataPair> block) {
      if (shared)
        shared->Accumulate(block);
      else
        sums.Accumulate(block);
      PublishRanges(session, sums);
    });
    if (!phase1) return FitRunOutcome::Aborted;
  }

  sums.StepExpFailed = ExpRangeFlag;
  ExpRangeFlag = false;
  TakeSolverError();
  SolveFixedFits(session, sums, session.PairCount);
  CentredRefit refit(session);
  if (refit.Wanted()) {
    DataFileReader again(file_name, &session.FittedFile);
    if (!RunPass(again, 2, block_pairs, progress, [&](std::span<const DataPair> b) { refit.Accumulate(b); }))
      return FitRunOutcome::Aborted;
    refit.Finish();
  }

  // Phase 2: the residuals, read with the block size chosen for phase 1,
  // from the very file phase 1 read, unchanged.
  ResidualAccumulator residuals(results);
  std::optional<SharedResiduals> shared;
  if (helper) shared.emplace(residuals, *helper);
  DataFileReader second(file_name, &session.FittedFile);
  const std::int32_t pairs = second.PairCount();
  const bool phase2 = RunPass(second, 2, block_pairs, progress, [&](std::span<const DataPair> block) {
    if (shared)
      shared->Accumulate(block);
    else
      residuals.Accumulate(block);
  });
  if (!phase2) return FitRunOutcome::Aborted;

  FinishStatistics(session, pairs, sums.y, sums.yy, &sums.shifted);
  session.FitsDone = true;
  cleanup.completed = true;
  return FitRunOutcome::Completed;
}

}  // namespace qx
