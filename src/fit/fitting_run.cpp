#include "fit/fitting_run.h"

#include "data/data_file.h"
#include "fit/fit_results.h"
#include "fit/fit_solve.h"
#include "fit/fit_sums.h"
#include "fit/residuals.h"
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

void PublishRanges(const FitSums& sums) {
  XMin = sums.XMin;
  XMax = sums.XMax;
  YMin = sums.YMin;
  YMax = sums.YMax;
}

// One pass in the shared block pattern, with progress and the break request
// polled after every block. Returns false when the user aborted.
template <typename PerBlock>
bool RunPass(DataFileReader& reader, int phase, int block_pairs, FitProgress& progress,
             PerBlock per_block) {
  const std::int32_t pairs = reader.PairCount();
  progress.PhaseStarted(phase, pairs, block_pairs);
  std::int64_t read = 0;
  bool completed = true;
  try {
    completed = ReadAllBlocks(reader, block_pairs, [&](std::span<const DataPair> block) {
      per_block(block);
      read += static_cast<std::int64_t>(block.size());
      progress.BlockDone(phase, ProgressPercent(read, pairs));
      return !progress.TakeBreakRequest();
    });
  } catch (...) {
    progress.PhaseEnded(phase);
    throw;
  }
  progress.PhaseEnded(phase);
  return completed;
}

FitRunOutcome Abort() {
  ExpRangeFlag = false;
  return FitRunOutcome::Aborted;
}

}  // namespace

FitRunOutcome PerformFits(const std::string& file_name, FitProgress& progress) {
  ResetFpu();
  ExpRangeFlag = false;
  FitsDone = false;
  progress.RunStarted(file_name);

  FitSums& sums = LastRunSums;
  sums.Clear();
  FitResults = {};
  for (FitId f = kFirstFit; f <= kLastFit; ++f) FitResults[static_cast<std::size_t>(f)].Available = 1;
  PublishRanges(sums);

  // Phase 1: the sums.
  int block_pairs = 0;
  try {
    DataFileReader reader(file_name);
    PairCount = reader.PairCount();
    FitResults[kPolynomialFit].Available = PairCount >= 4 ? 1 : 0;
    block_pairs = BlockPairs(PairCount);
    CurrentBlockPairs = static_cast<std::uint16_t>(block_pairs);
    const bool completed = RunPass(reader, 1, block_pairs, progress, [&](std::span<const DataPair> block) {
      sums.Accumulate(block);
      PublishRanges(sums);
    });
    if (!completed) return Abort();
  } catch (...) {
    ExpRangeFlag = false;
    throw;
  }

  sums.StepExpFailed = ExpRangeFlag;
  ExpRangeFlag = false;
  TakeSolverError();
  SolveFixedFits(sums, PairCount);

  // Phase 2: the residuals, read with the block size chosen for phase 1.
  // The count of this pass is the one that divides, should the file have
  // changed in between.
  ResidualAccumulator residuals;
  std::int32_t pairs = 0;
  try {
    DataFileReader reader(file_name);
    pairs = reader.PairCount();
    const bool completed = RunPass(reader, 2, block_pairs, progress,
                                   [&](std::span<const DataPair> block) { residuals.Accumulate(block); });
    if (!completed) return Abort();
  } catch (...) {
    ExpRangeFlag = false;
    throw;
  }

  FinishStatistics(pairs, sums.y, sums.yy);
  FitsDone = true;
  return FitRunOutcome::Completed;
}

}  // namespace qx
