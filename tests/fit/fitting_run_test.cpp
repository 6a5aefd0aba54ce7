/*
 * Runs PerformFits on small data files and checks what it leaves in FitSession. That covers, for
 * fits 1 to 28, coefficients, availability, correlation and standard error, plus the data range,
 * the best fits and FitsDone. The run reads the file in two phases. RecordingProgress records each
 * block's percent text and each phase start and end, and can ask for a break after a chosen block
 * count. Edge cases cover zeros in x or y, constant y, too few pairs, non-finite values,
 * non-regular files and files changed mid-run, which must raise DataFileError.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <set>

#include "data/data_file.h"
#include "fit/fit_results.h"
#include "fit/fit_sums.h"
#include "fit/fitting_run.h"
#include "numerics/xmath.h"
#include "support/temp_files.h"

namespace qx {
namespace {

using testing::TempDir;
using testing::WriteDataFile;

// Records what the run reports and can ask for a break after a given block.
class RecordingProgress : public FitProgress {
 public:
  // Percent texts are kept per phase. blocks counts across both phases, so break_after_block is a
  // running total.
  void BlockDone(int phase, const std::string& percent) override {
    percents[phase].push_back(percent);
    ++blocks;
  }
  void PhaseStarted(int phase, std::int32_t, int) override { started.push_back(phase); }
  void PhaseEnded(int phase) override { ended.push_back(phase); }
  // With break_after_block left at -1 this never matches, so no break is requested.
  bool TakeBreakRequest() override { return blocks == break_after_block; }

  std::map<int, std::vector<std::string>> percents;
  std::vector<int> started, ended;
  int blocks = 0;
  int break_after_block = -1;
};

class FittingRunTest : public ::testing::Test {
 protected:
  qx::FitSession session;  // this test's own fitting results
  // Every run rewrites run.dat in the test's directory and fills the same session.
  FitRunOutcome Run(const std::vector<DataPair>& pairs) {
    RecordingProgress progress;
    return Run(pairs, progress);
  }
  FitRunOutcome Run(const std::vector<DataPair>& pairs, FitProgress& progress) {
    return PerformFits(session, WriteDataFile(dir_.File("run.dat"), pairs), progress);
  }
  std::set<int> Unavailable() const {
    std::set<int> out;
    // A fit counts as unavailable when its Available flag is 0; the polynomial, fit 9, is
    // included.
    for (int f = 1; f <= 28; ++f)
      if (session.FitResults[f].Available == 0) out.insert(f);
    return out;
  }
  // Positive, gently curved data that every fixed fit accepts.
  static std::vector<DataPair> PositiveData(long double x0 = 0.1L, long double dx = 0.08L) {
    std::vector<DataPair> pairs;
    for (int i = 0; i < 10; ++i) {
      const long double x = x0 + dx * i;
      // The jitter (7i mod 5)·0.01 runs from 0 to 0.04, so no fit matches exactly. With the
      // defaults x runs 0.1 to 0.82 and y stays positive.
      pairs.push_back({x, 1.5L + x - 0.3L * x * x + 0.01L * ((i * 7) % 5)});
    }
    return pairs;
  }
  TempDir dir_;
};

TEST_F(FittingRunTest, StraightLineIsFittedExactly) {
  std::vector<DataPair> pairs;
  // y = 2 + 3x for x = 1 to 5 gives y from 5 to 17, matching the range checks below.
  for (int x = 1; x <= 5; ++x) pairs.push_back({static_cast<long double>(x), 2.0L + 3.0L * x});
  EXPECT_EQ(Run(pairs), FitRunOutcome::Completed);
  EXPECT_TRUE(session.FitsDone);
  const FitResult& lin = session.FitResults[1];
  EXPECT_EQ(lin.Available, 1);
  EXPECT_NEAR(static_cast<double>(lin.A), 2.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(lin.B), 3.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(lin.Correlation), 1.0, 1e-9);
  EXPECT_LT(lin.StdError, 1e-15L);
  EXPECT_EQ(session.PairCount, 5);
  EXPECT_EQ(session.XMin, 1);
  EXPECT_EQ(session.XMax, 5);
  EXPECT_EQ(session.YMin, 5);
  EXPECT_EQ(session.YMax, 17);
  // With an exact line, the linear fit has the smallest standard error.
  EXPECT_EQ(session.BestStdErrFit, FitId::Linear);
  // Index 29 lies outside the fitted numbers 1 to 28 and stays zero.
  EXPECT_EQ(session.FitResults[29].A, 0);
}

TEST_F(FittingRunTest, DataConditionsExcludeFits) {
  // The base data must first suit every fit, so each exclusion below comes from the inserted pair
  // alone.
  std::vector<DataPair> base = PositiveData();
  ASSERT_EQ(Run(base), FitRunOutcome::Completed);
  ASSERT_EQ(Unavailable(), std::set<int>{}) << "the base data must suit every fit";

  struct Case {
    const char* what;
    DataPair extra;
    std::set<int> unavailable;
  };
  const Case cases[] = {
      {"x = 0", {0, 1}, {3, 5, 6, 7, 8, 13, 14, 15, 16, 17, 18, 19, 22, 23, 25, 26, 27, 28}},
      {"y = 0", {0.5L, 0}, {3, 4, 7, 8, 10, 11, 12, 13, 14, 15, 16, 18, 19, 21, 23, 24, 25, 26, 27, 28}},
      {"x = 1", {1, 2.2L}, {28}},
  };
  // x = 1 makes 1 − x zero in fit 28's A x^B (1−x)^C, and that is the only fit it removes.
  for (const Case& c : cases) {
    std::vector<DataPair> pairs = base;
    // The extra pair goes in the middle, at index 4, not at either end.
    pairs.insert(pairs.begin() + 4, c.extra);
    ASSERT_EQ(Run(pairs), FitRunOutcome::Completed);
    EXPECT_EQ(Unavailable(), c.unavailable) << c.what;
  }
}

TEST_F(FittingRunTest, PolynomialNeedsFourPairs) {
  // Three pairs leave the polynomial unavailable. A fourth makes it available, but with
  // correlation and standard error left at 0.
  std::vector<DataPair> pairs = {{1, 2}, {2, 3}, {3, 5}};
  Run(pairs);
  EXPECT_EQ(session.FitResults[9].Available, 0);
  pairs.push_back({4, 9});
  Run(pairs);
  EXPECT_EQ(session.FitResults[9].Available, 1);
  EXPECT_EQ(session.FitResults[9].Correlation, 0);
  EXPECT_EQ(session.FitResults[9].StdError, 0);
}

TEST_F(FittingRunTest, TwoPairsGiveStdErrorOne) {
  // The line through (1,3) and (2,7) has slope 4 and intercept −1. Every fit but the polynomial
  // then reports a standard error of exactly 1.
  Run({{1, 3}, {2, 7}});
  EXPECT_NEAR(static_cast<double>(session.FitResults[1].A), -1.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(session.FitResults[1].B), 4.0, 1e-15);
  for (int f = 1; f <= 28; ++f)
    if (f != 9) { EXPECT_EQ(session.FitResults[f].StdError, 1) << f; }
}

TEST_F(FittingRunTest, ConstantYGivesCorrelationOne) {
  // y is 4 throughout, so YMin equals YMax and each fit but 9 reports a correlation of exactly 1.
  Run({{1, 4}, {2, 4}, {3, 4}, {5, 4}});
  EXPECT_EQ(session.YMax, session.YMin);
  for (int f = 1; f <= 28; ++f)
    if (f != 9) { EXPECT_EQ(session.FitResults[f].Correlation, 1) << f; }
}

TEST_F(FittingRunTest, UpwardLogCurveRejectsGaussianWithZeros) {
  std::vector<DataPair> pairs;
  // ln y = 0.1x² curves upward, while the Gaussian A e^(−(x−B)²/2C²) needs ln y to curve downward.
  // So fit 21 is refused and its coefficients are zeroed.
  for (int x = 1; x <= 5; ++x) pairs.push_back({static_cast<long double>(x), xm::Exp(0.1L * x * x)});
  Run(pairs);
  const FitResult& g = session.FitResults[21];
  EXPECT_EQ(g.Available, 0);
  EXPECT_EQ(g.A, 0);
  EXPECT_EQ(g.B, 0);
  EXPECT_EQ(g.C, 0);
}

TEST_F(FittingRunTest, HugeXRejectsOnlyTheStepExponential) {
  // exp(-11000) is out of range wherever the pair stands; the underflow its
  // square leaves behind must not be charged to the linear fit.
  for (std::size_t at : {std::size_t{0}, std::size_t{5}, std::size_t{10}}) {
    // PositiveData(1, 1) gives x = 1 to 10. The huge pair is put at the start, the middle and the
    // end in turn.
    std::vector<DataPair> pairs = PositiveData(1, 1);
    pairs.insert(pairs.begin() + static_cast<long>(at), DataPair{12000, 3});
    Run(pairs);
    // Fit 19 is A(1 − B e^−x); its exponential at x = 12000 is out of range, so only that fit is
    // refused.
    EXPECT_EQ(session.FitResults[19].Available, 0) << at;
    EXPECT_EQ(session.FitResults[1].Available, 1) << at;
    // LastRunSums records the failure of fit 19's exponential for the run.
    EXPECT_TRUE(session.LastRunSums.StepExpFailed);
  }
}

TEST_F(FittingRunTest, ProgressOfAHundredPairs) {
  std::vector<DataPair> pairs = PositiveData();
  // Padding to 100 pairs gives BlockPairs(100) = 50. Each phase sees two blocks and a final empty
  // one, so 100.0 % appears twice.
  pairs.resize(100, DataPair{2, 3});
  RecordingProgress progress;
  Run(pairs, progress);
  const std::vector<std::string> expected = {"50.0 %", "100.0 %", "100.0 %"};
  EXPECT_EQ(progress.percents[1], expected);
  EXPECT_EQ(progress.percents[2], expected);
  EXPECT_EQ(progress.started, (std::vector<int>{1, 2}));
  EXPECT_EQ(progress.ended, (std::vector<int>{1, 2}));
  // CurrentBlockPairs keeps the block size the run used.
  EXPECT_EQ(session.CurrentBlockPairs, 50);
}

TEST_F(FittingRunTest, BreakInPhaseTwoKeepsCoefficientsWithoutStatistics) {
  std::vector<DataPair> pairs = PositiveData();
  pairs.resize(100, DataPair{2, 3});
  ASSERT_EQ(Run(pairs), FitRunOutcome::Completed);
  ASSERT_TRUE(session.FitsDone);

  RecordingProgress progress;
  // Phase 1 takes blocks 1 to 3 (50, 50, empty), so block 4 is phase 2's first.
  progress.break_after_block = 4;  // the first block of phase 2
  EXPECT_EQ(Run(pairs, progress), FitRunOutcome::Aborted);
  // The aborted run clears the FitsDone set by the run before it. It keeps phase 1's coefficients
  // but leaves every statistic at 0.
  EXPECT_FALSE(session.FitsDone);
  // Phase 2 still reports its end after the break.
  EXPECT_EQ(progress.ended, (std::vector<int>{1, 2}));
  EXPECT_NE(session.FitResults[1].B, 0);
  for (int f = 1; f <= 28; ++f) {
    EXPECT_EQ(session.FitResults[f].Correlation, 0) << f;
    EXPECT_EQ(session.FitResults[f].StdError, 0) << f;
  }
}

TEST_F(FittingRunTest, BreakInPhaseOneLeavesZeros) {
  std::vector<DataPair> pairs(100, DataPair{2, 3});
  RecordingProgress progress;
  // Breaking after the first block of phase 1 leaves A at 0, while fits 1 and 9 remain marked
  // available.
  progress.break_after_block = 1;
  EXPECT_EQ(Run(pairs, progress), FitRunOutcome::Aborted);
  EXPECT_EQ(progress.ended, (std::vector<int>{1}));
  EXPECT_EQ(session.FitResults[1].A, 0);
  EXPECT_EQ(session.FitResults[1].Available, 1);
  EXPECT_EQ(session.FitResults[9].Available, 1);
}

TEST_F(FittingRunTest, EmptyFileLeavesEveryFitSingular) {
  Run({});
  // With no pairs, XMin keeps its starting value 1E4000 and XMax stays 0. Every fit is unavailable
  // and no best fit is chosen.
  EXPECT_EQ(session.PairCount, 0);
  EXPECT_EQ(session.XMin, 1E4000L);
  EXPECT_EQ(session.XMax, 0);
  for (int f = 1; f <= 28; ++f) EXPECT_EQ(session.FitResults[f].Available, 0) << f;
  EXPECT_EQ(session.BestCorrFit, FitId::None);
  EXPECT_EQ(session.BestStdErrFit, FitId::None);
}

TEST_F(FittingRunTest, NonFiniteRecordsNeitherCrashNorWin) {
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const long double inf = std::numeric_limits<long double>::infinity();
  std::vector<DataPair> pairs = PositiveData();
  pairs.push_back({nan, 2});
  pairs.push_back({3, inf});
  pairs.push_back({-inf, nan});
  EXPECT_EQ(Run(pairs), FitRunOutcome::Completed);
  // Non-finite pairs must not let a NaN statistic win. None means no best fit and is skipped.
  for (FitId best : {session.BestCorrFit, session.BestStdErrFit}) {
    if (best == FitId::None) continue;
    EXPECT_FALSE(std::isnan(session.FitResults[best].Correlation)) << best;
    EXPECT_FALSE(std::isnan(session.FitResults[best].StdError)) << best;
  }
}

TEST_F(FittingRunTest, UnreadableFileIsReportedAndNothingIsDone) {
  RecordingProgress progress;
  // A directory path throws before any fitting, so FitsDone stays false.
  EXPECT_THROW(PerformFits(session, dir_.path().string(), progress), DataFileError);
  EXPECT_FALSE(session.FitsDone);
  EXPECT_THROW(PerformFits(session, dir_.File("missing.dat"), progress), DataFileError);
}

// The file changes under the run: after the first block of phase 1, or
// between the passes. The run must stop, never mix two files.
TEST_F(FittingRunTest, AFileThatChangesDuringTheRunStopsIt) {
  // There are four changes: shrinking to 60 pairs after phase 1's first block, or, between the
  // phases, shrinking to 5, growing to 300, or renaming another file over the path.
  enum class Change { kShrinkInPhase1, kShrinkBetween, kReplaceBetween, kGrowBetween };
  for (const Change change : {Change::kShrinkInPhase1, Change::kShrinkBetween, Change::kReplaceBetween,
                              Change::kGrowBetween}) {
    std::vector<DataPair> pairs;
    // BlockPairs(200) is 50, so each phase reads several blocks and a change after the first block
    // lands mid-phase.
    for (int i = 0; i < 200; ++i) pairs.push_back({static_cast<long double>(i), 2.0L * i + 1});
    const std::string path = WriteDataFile(dir_.File("run.dat"), pairs);
    struct Changer : RecordingProgress {
      Change change;
      std::string path, other;
      void BlockDone(int phase, const std::string& percent) override {
        RecordingProgress::BlockDone(phase, percent);
        // blocks equals 1 only after the very first block of the run, since it counts across
        // phases.
        if (phase == 1 && blocks == 1 && change == Change::kShrinkInPhase1)
          std::filesystem::resize_file(path, 60 * kPairBytes);
      }
      void PhaseEnded(int phase) override {
        RecordingProgress::PhaseEnded(phase);
        if (phase != 1) return;
        if (change == Change::kShrinkBetween) std::filesystem::resize_file(path, 5 * kPairBytes);
        if (change == Change::kGrowBetween) std::filesystem::resize_file(path, 300 * kPairBytes);
        if (change == Change::kReplaceBetween) std::filesystem::rename(other, path);
      }
    } progress;
    progress.change = change;
    progress.path = path;
    // other.dat holds the same 200 pairs, yet the run must still throw after the rename.
    progress.other = WriteDataFile(dir_.File("other.dat"), pairs);
    // Each change must end in DataFileError, with FitsDone left false.
    EXPECT_THROW(PerformFits(session, path, progress), DataFileError) << static_cast<int>(change);
    EXPECT_FALSE(session.FitsDone) << static_cast<int>(change);
  }
}

TEST_F(FittingRunTest, OnlyRegularFilesAreReadAndNeverBeyondTheirSize) {
  // A named pipe, and /dev/zero, which never runs out of bytes, must both be refused with "not a
  // regular file".
  ASSERT_EQ(::mkfifo(dir_.File("fifo").c_str(), 0600), 0);
  for (const std::string& path : {dir_.File("fifo"), std::string("/dev/zero")}) {
    RecordingProgress progress;
    try {
      PerformFits(session, path, progress);
      ADD_FAILURE() << path << " was read";
    } catch (const DataFileError& e) {
      EXPECT_NE(e.reason().find("not a regular file"), std::string::npos) << e.what();
    }
  }
  // A file that yields more than its size says: no pair beyond the size.
  if (std::filesystem::exists("/proc/self/status")) {
    RecordingProgress progress;
    // procfs reports this file's size as 0 while reading it yields text. The reader keeps to the
    // stated size and finds no pairs.
    PerformFits(session, "/proc/self/status", progress);
    EXPECT_EQ(session.PairCount, 0);
    // All 28 fits are unavailable, as for an empty file.
    EXPECT_EQ(Unavailable().size(), 28u);  // every fit, as for an empty file
  }
}

}  // namespace
}  // namespace qx
