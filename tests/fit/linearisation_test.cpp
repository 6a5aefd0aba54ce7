// The description of each fit's linear problem must be the problem the
// fitting run solves: solved again from these values and back-transformed,
// it gives the run's coefficients.

#include "fit/linearisation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "fit/conditioned_solve.h"
#include "fit/fit_results.h"
#include "fit/fit_solve.h"
#include "fit/fitting_run.h"
#include "support/temp_files.h"

namespace qx {
namespace {

bool Close(long double a, long double b) { return fabsl(a - b) <= 1e-11L * fmaxl(fabsl(a), fabsl(b)) + 1e-300L; }

TEST(LinearisationTest, EveryFitsProblemGivesTheRunsCoefficients) {
  qx::FitSession session;
  // x in (0, 1) and y > 0, so that every fit has its domain.
  std::mt19937_64 random(28);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<DataPair> pairs;
  for (int i = 0; i < 40; ++i) {
    const long double x = 0.05L + 0.9L * i / 40;
    pairs.push_back({x, 2 + x * x - 0.5L * x + 0.3L * static_cast<long double>(unit(random))});
  }
  testing::TempDir dir;
  FitProgress quiet;
  ASSERT_EQ(PerformFits(session, testing::WriteDataFile(dir.File("run.dat"), pairs), quiet), FitRunOutcome::Completed);
  const auto run = session.FitResults;
  int compared = 0;
  for (FitId f = kFirstFit; f <= kLastFit; ++f) {
    const int k = LinearisedSize(f);
    if (f == kPolynomialFit) {
      EXPECT_EQ(k, 0);
      continue;
    }
    ASSERT_TRUE(k == 2 || k == 3) << f;
    long double m[9] = {}, v[3] = {}, c[3] = {};
    for (const DataPair& p : pairs) {
      LinearisedPair lp;
      ASSERT_TRUE(Linearise(f, p.x, p.y, lp)) << f;
      for (int i = 0; i < k; ++i) {
        for (int j = 0; j < k; ++j) m[i * k + j] += lp.phi[i] * lp.phi[j];
        v[i] += lp.phi[i] * lp.t;
      }
    }
    ASSERT_TRUE(SolveNormalSystem(m, v, k, c).solved) << f;
    ApplyFixedSolution(session.FitResults[static_cast<std::size_t>(f)], f, c);
    const FitResult& again = session.FitResults[static_cast<std::size_t>(f)];
    const FitResult& classic = run[static_cast<std::size_t>(f)];
    EXPECT_EQ(again.Available, classic.Available) << f;
    if (classic.Available != 1) continue;
    ++compared;
    EXPECT_TRUE(Close(again.A, classic.A)) << f;
    EXPECT_TRUE(Close(again.B, classic.B)) << f;
    if (FixedCoefficientCount(f) == 3) {
      EXPECT_TRUE(Close(again.C, classic.C)) << f;
    }
  }
  EXPECT_GE(compared, 20);
  // Outside a fit's domain there is no pair to describe.
  LinearisedPair lp;
  EXPECT_FALSE(Linearise(qx::FitOf(3), -1, 2, lp));
  EXPECT_FALSE(Linearise(qx::FitOf(4), 1, 0, lp));
  EXPECT_FALSE(Linearise(qx::FitOf(6), 0, 1, lp));
  EXPECT_FALSE(Linearise(qx::FitOf(28), 1.5L, 1, lp));
}

}  // namespace
}  // namespace qx
