// The fixed fits on data whose raw power sums cancel: offset x, reference
// problems with certified values, and fits worse than the mean.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "fit/fit_results.h"
#include "fit/fit_sums.h"
#include "fit/fitting_run.h"
#include "fit/solve_review.h"
#include "support/reference_problem.h"
#include "support/temp_files.h"

namespace qx {
namespace {

using testing::AgreesToDigits;

class SoundFitsTest : public ::testing::Test {
 protected:
  void Run(const std::vector<DataPair>& pairs) {
    FitProgress quiet;
    ASSERT_EQ(PerformFits(testing::WriteDataFile(dir_.File("run.dat"), pairs), quiet), FitRunOutcome::Completed);
  }
  testing::TempDir dir_;
};

struct OffsetCase {
  const char* name;
  std::vector<DataPair> pairs;
  FitId fit;
  long double a, b, c;  // the exact least-squares coefficients
};

std::vector<OffsetCase> OffsetCases() {
  std::vector<OffsetCase> cases;
  {
    // An exact parabola y = 1 + 2t + 3t^2 at x = 1000 + t, t = 0, 0.1, ..., 1.
    OffsetCase c{"parabola at 1000", {}, qx::FitOf(2), 1 - 2000 + 3000000.0L, 2 - 6000, 3};
    for (int i = 0; i <= 10; ++i) {
      const long double x = 1000 + i / 10.0L;
      const long double t = x - 1000;  // exact
      c.pairs.push_back({x, 1 + 2 * t + 3 * t * t});
    }
    cases.push_back(c);
  }
  {
    // Hourly readings stamped with Unix time: y = 5 + i/4 + i^2/128, x = x0 + 3600 i.
    const long double x0 = 1700000000, h = 3600;
    const long double c2 = 1 / (128 * h * h), c1 = 1 / (4 * h);
    OffsetCase c{"unix time", {}, qx::FitOf(2), 5 - c1 * x0 + c2 * x0 * x0, c1 - 2 * c2 * x0, c2};
    for (int i = 0; i < 24; ++i) c.pairs.push_back({x0 + h * i, 5 + i / 4.0L + (i * i) / 128.0L});
    cases.push_back(c);
  }
  {
    // A line over x = 1e9 + [0, 1].
    OffsetCase c{"line at 1e9", {}, qx::FitOf(1), 2 - 3e9L, 3, 0};
    for (int i = 0; i <= 8; ++i) {
      const long double t = i / 8.0L;
      c.pairs.push_back({1e9L + t, 2 + 3 * t});
    }
    cases.push_back(c);
  }
  {
    // 1/y a parabola in x = 500 + t (the reciprocal quadratic).
    OffsetCase c{"reciprocal parabola at 500", {}, qx::FitOf(11), 0, 0, 0};
    const long double p0 = 2, p1 = 0.5L, p2 = 0.25L;  // 1/y = p0 + p1 t + p2 t^2
    c.a = p0 - p1 * 500 + p2 * 250000;
    c.b = p1 - 2 * p2 * 500;
    c.c = p2;
    for (int i = 0; i <= 8; ++i) {
      const long double t = i / 8.0L;
      c.pairs.push_back({500 + t, 1 / (p0 + p1 * t + p2 * t * t)});
    }
    cases.push_back(c);
  }
  return cases;
}

TEST_F(SoundFitsTest, OffsetDataGiveTheExactCoefficientsAndAUnitCorrelation) {
  for (const OffsetCase& c : OffsetCases()) {
    SCOPED_TRACE(c.name);
    Run(c.pairs);
    const FitResult& r = FitResults[static_cast<std::size_t>(c.fit)];
    ASSERT_EQ(r.Available, 1);
    EXPECT_EQ(FitSolveMethods[static_cast<std::size_t>(c.fit)], SolveMethod::kConditioned);
    EXPECT_TRUE(AgreesToDigits(r.A, c.a, 12)) << static_cast<double>(r.A);
    EXPECT_TRUE(AgreesToDigits(r.B, c.b, 12)) << static_cast<double>(r.B);
    if (FixedCoefficientCount(c.fit) == 3) {
      EXPECT_TRUE(AgreesToDigits(r.C, c.c, 12)) << static_cast<double>(r.C);
    }
    // Printed with 7 decimals this is 1.0000000.
    EXPECT_GE(r.Correlation, 0.99999995L);
    EXPECT_LE(r.Correlation, 1);
    for (FitId f = qx::FitOf(1); f <= qx::FitOf(28); ++f) {
      EXPECT_LE(FitResults[static_cast<std::size_t>(f)].Correlation, 1) << f;
      EXPECT_GE(FitResults[static_cast<std::size_t>(f)].Correlation, 0) << f;
    }
  }
}

TEST_F(SoundFitsTest, ReferenceLinesKeepTheirClassicDigits) {
  struct Case {
    const char* file;
    FitId fit;
  };
  for (const Case& c : {Case{"norris.txt", qx::FitOf(1)}, Case{"pontius.txt", qx::FitOf(2)}}) {
    SCOPED_TRACE(c.file);
    const testing::ReferenceProblem ref = testing::ReadReferenceProblem(c.file);
    Run(ref.pairs);
    const FitResult& r = FitResults[static_cast<std::size_t>(c.fit)];
    EXPECT_EQ(FitSolveMethods[static_cast<std::size_t>(c.fit)], SolveMethod::kClassic);
    const long double got[] = {r.A, r.B, r.C};
    for (std::size_t i = 0; i < ref.certified.size(); ++i) {
      EXPECT_TRUE(AgreesToDigits(got[i], ref.certified[i], 12)) << i;
      std::printf("%s fit %d coefficient %zu: %.1f digits\n", c.file, Number(c.fit), i,
                  testing::CorrectDigits(got[i], ref.certified[i]));
    }
  }
}

TEST_F(SoundFitsTest, WellConditionedDataKeepTheClassicAnswerBitForBit) {
  // Random data over moderate x: the review must leave every fit as the
  // classic solve left it, which it only does by keeping kClassic.
  std::mt19937_64 random(515);
  std::uniform_real_distribution<double> noise(-1, 1);
  for (int trial = 0; trial < 20; ++trial) {
    std::vector<DataPair> pairs;
    const double x0 = 0.5 + 5 * (noise(random) + 1);
    for (int i = 0; i < 30; ++i) {
      const long double x = x0 + 0.37L * i;
      pairs.push_back({x, 3 + 0.5L * x - 0.02L * x * x + static_cast<long double>(noise(random))});
    }
    Run(pairs);
    for (FitId f = qx::FitOf(1); f <= qx::FitOf(28); ++f)
      EXPECT_EQ(FitSolveMethods[static_cast<std::size_t>(f)], SolveMethod::kClassic) << trial << " fit " << f;
  }
}

TEST_F(SoundFitsTest, RandomOffsetDataMatchTheExactParabola) {
  // y an exact parabola in u = x - x0 with dyadic coefficients, x0 up to
  // 2^20: the raw coefficients are exact in extended precision.
  std::mt19937_64 random(1995);
  std::uniform_int_distribution<int> small(-64, 64);
  std::uniform_int_distribution<int> offset(1 << 16, 1 << 20);
  for (int trial = 0; trial < 20; ++trial) {
    const long double x0 = offset(random);
    const long double p0 = small(random), p1 = small(random) / 8.0L, p2 = (small(random) | 1) / 16.0L;
    std::vector<DataPair> pairs;
    for (int i = 0; i < 12; ++i) {
      const long double u = i / 4.0L;
      pairs.push_back({x0 + u, p0 + p1 * u + p2 * u * u});
    }
    Run(pairs);
    const FitResult& r = FitResults[2];
    ASSERT_EQ(r.Available, 1) << trial;
    EXPECT_TRUE(AgreesToDigits(r.A, p0 - p1 * x0 + p2 * x0 * x0, 12)) << trial;
    EXPECT_TRUE(AgreesToDigits(r.B, p1 - 2 * p2 * x0, 12)) << trial;
    EXPECT_TRUE(AgreesToDigits(r.C, p2, 12)) << trial;
  }
}

TEST_F(SoundFitsTest, AFitWorseThanTheMeanShowsNoCorrelationAndNeverLeads) {
  const std::string file = std::string(QX_SOURCE_DIR) + "/examples/calibration.dat";
  FitProgress quiet;
  ASSERT_EQ(PerformFits(file, quiet), FitRunOutcome::Completed);
  const FitSums& s = LastRunSums;
  const long double syy = s.yy - s.y * s.y / PairCount;
  const FitResult& reciprocal = FitResults[11];
  ASSERT_EQ(reciprocal.Available, 1);
  EXPECT_GT(reciprocal.SumSqErr, syy);
  EXPECT_EQ(reciprocal.Correlation, 0);
  ASSERT_NE(BestCorrFit, FitId::None);
  EXPECT_LT(FitResults[static_cast<std::size_t>(BestCorrFit)].SumSqErr, syy);
}

}  // namespace
}  // namespace qx
