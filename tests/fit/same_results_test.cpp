// The fitting run takes shortcuts for speed: the power sums of neighbouring
// pairs share one sweep (groups of four), and the residual pass reuses ln x and
// the logarithms of the coefficients. All must give what the plain,
// one-pair-at-a-time algorithm gives, to the last bit.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "fit/fit_results.h"
#include "fit/fit_sums.h"
#include "fit/fitting_run.h"
#include "fit/residuals.h"
#include "fit/evaluate.h"
#include "numerics/ext_math.h"
#include "numerics/fpu_guard.h"
#include "numerics/xmath.h"
#include "support/reference_fits.h"
#include "support/temp_files.h"

namespace qx {
namespace {

using testing::SameBits;
using testing::TempDir;
using testing::WriteDataFile;

std::vector<DataPair> MixedData(unsigned seed, std::size_t n) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> u(-3, 3);
  std::vector<DataPair> pairs;
  for (std::size_t i = 0; i < n; ++i) pairs.push_back({static_cast<long double>(u(rng)), static_cast<long double>(u(rng))});
  return pairs;
}

std::vector<long double> AllSums(const FitSums& s) {
  std::vector<long double> v(s.SumX.begin(), s.SumX.end());
  v.insert(v.end(), s.SumXY.begin(), s.SumXY.end());
  v.insert(v.end(), {s.y, s.yy, s.s, s.c, s.ss, s.cc, s.sc, s.ys, s.yc, s.e, s.ee, s.ye, s.r, s.r2, s.r3, s.r4,
                     s.yr, s.yr2, s.q, s.xq, s.x2q, s.lx, s.lx2, s.lx3, s.lx4, s.ylx, s.xlx, s.xlx_2, s.lxr,
                     s.lxr_2, s.ly, s.xly, s.x2ly, s.lxly, s.lx2ly, s.xlxly, s.rlxly, s.rly, s.rq, s.lxq, s.l1,
                     s.l1_2, s.l1lx, s.l1ly, s.XMin, s.XMax, s.YMin, s.YMax});
  // The sums about the first pair, which the well-conditioned solves read.
  const ShiftedSums& h = s.shifted;
  v.insert(v.end(), {static_cast<long double>(h.count), h.x0, h.y0, h.VV});
  for (const auto* a : {&h.U}) v.insert(v.end(), a->begin(), a->end());
  for (const auto* a : {&h.UV, &h.ULy, &h.UQ}) v.insert(v.end(), a->begin(), a->end());
  return v;
}

TEST(SameResultsTest, PairedPowerSumsMatchOnePairAtATime) {
  const std::vector<std::vector<DataPair>> datasets = {
      MixedData(1, 101),
      [] {  // positive data below 1, so that every guarded sum runs
        auto d = MixedData(2, 64);
        for (auto& p : d) p = {fabsl(p.x) / 3.5L + 0.01L, fabsl(p.y) + 0.5L};
        return d;
      }(),
      {{1e-130L, 2}, {3, 4}, {1e130L, 5}, {7, 1e-3000L}},  // powers that underflow and overflow
  };
  for (const auto& pairs : datasets) {
    FitSums paired, single;
    paired.Clear();
    single.Clear();
    ExpRangeFlag = false;
    ResetFpu();
    paired.Accumulate(pairs);
    const bool paired_flag = ExpRangeFlag;
    ExpRangeFlag = false;
    ResetFpu();
    for (const DataPair& p : pairs) single.Accumulate(std::span<const DataPair>(&p, 1));
    EXPECT_EQ(paired_flag, ExpRangeFlag);
    const auto a = AllSums(paired), b = AllSums(single);
    for (std::size_t i = 0; i < a.size(); ++i) {
      // The step-exponential sums may differ once the step exponential has
      // failed: nothing reads them then.
      if (ExpRangeFlag && i >= 2 * kPowerSums + 9 && i < 2 * kPowerSums + 12) continue;
      EXPECT_TRUE(SameBits(a[i], b[i])) << "sum " << i;
    }
    EXPECT_EQ(paired.XNonPositive, single.XNonPositive);
    EXPECT_EQ(paired.YZero, single.YZero);
  }
}

TEST(SameResultsTest, ResidualShortcutMatchesEvaluate) {
  qx::FitSession session;
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const std::vector<long double> xs = {-8, -2.5L, -1, -0.25L, 0, 1e-300L, 0.3L, 0.5L, 1, 1.7L, 2, 3.25L, 10,
                                       700, 12000, -12000, nan, std::numeric_limits<long double>::infinity()};
  const std::vector<CoefficientSet> coefficient_sets = {
      {1.5L, 2.25L, 0.75L}, {-1.5L, -2.25L, -0.75L}, {0, 0, 0}, {2, 0.5L, -3}, {1e-5L, 40, 1.25L}, {3, -0.5L, 2.5L}};
  for (const CoefficientSet& cs : coefficient_sets) {
    for (int f = 1; f <= 28; ++f) {
      if (f == 9) continue;
      session.FitResults = {};
      session.FitResults[f] = FitResult{cs.A, cs.B, cs.C, 0, 0, 0, 0, 1};
      ResidualAccumulator acc(session.FitResults);
      ASSERT_EQ(acc.fits().size(), 1u);
      for (long double x : xs) {
        session.LoadCurrentFit(FitOf(f));
        ExpRangeFlag = false;
        const long double expected = session.Evaluate(FitOf(f), x);
        const bool expected_flag = ExpRangeFlag;
        ExpRangeFlag = false;
        const long double got = ResidualAccumulator::Value(acc.fits()[0], x, xm::Ln(x));
        EXPECT_TRUE(SameBits(got, expected) || (std::isnan(got) && std::isnan(expected)))
            << "fit " << f << " x " << static_cast<double>(x) << " got " << static_cast<double>(got)
            << " expected " << static_cast<double>(expected);
        EXPECT_EQ(ExpRangeFlag, expected_flag) << "fit " << f;
      }
    }
  }
  session.FitResults = {};
}

bool SameOrBothNaN(long double a, long double b) { return SameBits(a, b) || (std::isnan(a) && std::isnan(b)); }

// Whole runs on files of several blocks whose fits drop out part-way: signs
// that change, zeros, x reaching 1, a step exponential out of range, powers
// that overflow, values whose exceptions come after the last check of the
// pass, and pairs outside the ranges the batched sums are made for.
TEST(SameResultsTest, WholeRunMatchesThePlainAlgorithm) {
  qx::FitSession session;
  auto smooth = [](std::size_t i, std::size_t n) {
    const long double x = 0.05L + 0.9L * static_cast<long double>(i) / static_cast<long double>(n);
    return DataPair{x, 2 + 3 * x * xm::Exp(-x) + 0.001L * static_cast<long double>((i * 37) % 11)};
  };
  // 1003 pairs: several blocks, and groups cut short at the end.
  auto with = [&](std::vector<std::pair<std::size_t, DataPair>> changes, std::size_t n = 1003) {
    std::vector<DataPair> d;
    for (std::size_t i = 0; i < n; ++i) d.push_back(smooth(i, n));
    for (const auto& [at, p] : changes) d[at] = p;
    return d;
  };
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const std::vector<std::vector<DataPair>> datasets = {
      with({}),                                 // every fit available
      with({{700, {1.5L, 2}}}),                 // x reaches 1: the Beta fit's sums stop
      with({{333, {-0.5L, 1}}}),                // a negative x
      with({{600, {0, 1}}}),                    // x = 0
      with({{401, {0.5L, 0}}}),                 // y = 0
      with({{502, {0.5L, -2}}}),                // a negative y
      with({{803, {12000, 3}}}),                // the step exponential out of range
      with({{250, {1e300L, 1}}}),               // powers that overflow
      with({{10, {1.5L, 2}}, {500, {6000, 1}}}),         // e^-2x underflows after its check
      with({{10, {1.5L, 2}}, {1001, {6000, 1}}}, 1002),  // ... after the last check of the pass
      with({{10, {1.5L, 2}}, {1000, {6000, 1}}}, 1002),  // ... after the last check but one
      with({{10, {1.5L, 2}}, {1002, {6000, 1}}}),        // ... at the end of a short group
      with({{1001, {1e-4000L, 1}}}, 1002),      // powers that underflow
      with({{0, {12000, 3}}, {1001, {1e-4000L, 2}}, {900, {0.5L, 1e-4500L}}}),
      with({{77, {0.5L, nan}}}),
      MixedData(3, 997),
  };
  FitProgress quiet;
  TempDir dir;
  for (std::size_t k = 0; k < datasets.size(); ++k) {
    const std::string file = WriteDataFile(dir.File("run.dat"), datasets[k]);
    const testing::ReferenceResults plain = testing::ReferenceFits(session, file);
    for (int threads : {1, 2}) {
      SCOPED_TRACE(::testing::Message() << "data set " << k << ", " << threads << " thread(s)");
      ASSERT_EQ(PerformFits(session, file, quiet, threads), FitRunOutcome::Completed);
      for (int f = 1; f <= 28; ++f) {
        const FitResult &a = session.FitResults[f], &b = plain.fits[f];
        EXPECT_EQ(a.Available, b.Available) << "fit " << f;
        const long double fa[] = {a.A, a.B, a.C, a.Correlation, a.StdError, a.MaxError, a.SumSqErr};
        const long double fb[] = {b.A, b.B, b.C, b.Correlation, b.StdError, b.MaxError, b.SumSqErr};
        for (int i = 0; i < 7; ++i) EXPECT_TRUE(SameOrBothNaN(fa[i], fb[i])) << "fit " << f << " field " << i;
      }
      EXPECT_EQ(session.BestCorrFit, plain.best_corr);
      EXPECT_EQ(session.BestStdErrFit, plain.best_std_err);
      const FitSums& fast_sums = session.LastRunSums;
      EXPECT_EQ(fast_sums.StepExpFailed, plain.sums.StepExpFailed);
      const auto a = AllSums(fast_sums), b = AllSums(plain.sums);
      for (std::size_t i = 0; i < a.size(); ++i) {
        if (fast_sums.StepExpFailed && i >= 2 * kPowerSums + 9 && i < 2 * kPowerSums + 12) continue;
        EXPECT_TRUE(SameOrBothNaN(a[i], b[i])) << "sum " << i;
      }
    }
  }
  session.FitResults = {};
}

}  // namespace
}  // namespace qx
