#include "analysis/refine.h"

#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/analysis_fixture.h"
#include "analysis/refine_statistics.h"
#include "numerics/fpu_guard.h"
#include "support/reference_problem.h"

namespace qx {
namespace {

using testing::AgreesToDigits;
using testing::CorrectDigits;

class RefineTest : public testing::AnalysisTest {};

TEST_F(RefineTest, DanWoodReachesTheCertifiedValuesFromThePowerFitsStart) {
  const testing::ReferenceProblem ref = testing::ReadReferenceProblem("danwood.txt");
  ASSERT_EQ(ref.pairs.size(), 6u);
  const std::string path = Fit(ref.pairs);
  const FitId power[] = {qx::FitOf(3)};
  const RefinedFit r = RefineClassicFits(session, path, power, {}, &session.FittedFile)[3];

  ASSERT_EQ(r.outcome, RefineOutcome::kConverged) << r.OutcomeText();
  ASSERT_TRUE(r.has_uncertainties);
  for (int i = 0; i < 2; ++i) {
    std::printf("DanWood %c: %.1f digits (classic %.1f), standard error %.1f digits\n", 'A' + i,
                CorrectDigits(r.coef[i], ref.certified[i]), CorrectDigits(r.start[i], ref.certified[i]),
                CorrectDigits(r.std_error[i], ref.certified_se[i]));
    EXPECT_TRUE(AgreesToDigits(r.coef[i], ref.certified[i], 9)) << i;
    EXPECT_TRUE(AgreesToDigits(r.std_error[i], ref.certified_se[i], 3)) << i;
  }
  EXPECT_TRUE(AgreesToDigits(r.residual_sd, ref.residual_sd, 9));
  EXPECT_TRUE(AgreesToDigits(r.ssr, ref.residual_ss, 9));
  EXPECT_LT(r.ssr, r.start_ssr);
  // Two coefficients, four degrees of freedom: t = 2.776445105.
  EXPECT_NEAR(static_cast<double>(r.t_quantile), 2.776445105, 1e-9);
  EXPECT_NEAR(static_cast<double>(r.upper[1] - r.coef[1]), static_cast<double>(r.t_quantile * r.std_error[1]), 1e-15);
  EXPECT_NEAR(static_cast<double>(r.Correlation(0, 1)), static_cast<double>(r.Correlation(1, 0)), 1e-18);
  EXPECT_LT(r.Correlation(0, 1), -0.9);  // a power curve's scale and exponent trade off
}

// A straight line is least squares in y already: refinement keeps it, and
// its figures are the textbook ones.
TEST_F(RefineTest, StraightLineStaysWhereTheClassicFitPutIt) {
  const std::vector<DataPair> pairs = {{1, 2.1L}, {2, 3.9L}, {3, 6.2L}, {4, 7.8L}, {5, 10.1L}};
  const std::string path = Fit(pairs);
  const FitId line[] = {qx::FitOf(1)};
  const RefinedFit r = RefineClassicFits(session, path, line, {}, &session.FittedFile)[1];
  ASSERT_EQ(r.outcome, RefineOutcome::kConverged) << r.OutcomeText();
  EXPECT_LE(r.iterations, 2);
  EXPECT_NEAR(static_cast<double>(r.coef[0]), static_cast<double>(r.start[0]), 1e-15);
  EXPECT_NEAR(static_cast<double>(r.coef[1]), 1.99, 1e-15);
  // SSR 0.107, SST 39.708; n = 5, p = 2: s = sqrt(0.107 / 3), se(B) = s / sqrt(10).
  EXPECT_NEAR(static_cast<double>(r.ssr), 0.107, 1e-15);
  EXPECT_NEAR(static_cast<double>(r.max_error), 0.21, 1e-15);  // |7.8 - 8.01| at x = 4
  EXPECT_NEAR(static_cast<double>(r.r2), 1 - 0.107 / 39.708, 1e-15);
  EXPECT_NEAR(static_cast<double>(r.adjusted_r2), 1 - (0.107 / 39.708) * 4 / 3, 1e-15);
  EXPECT_NEAR(static_cast<double>(r.std_error[1]), static_cast<double>(sqrtl(0.107L / 3 / 10)), 1e-15);
  EXPECT_TRUE(r.has_criteria);
  EXPECT_LT(r.aicc, r.bic + 100);  // both finite
}

TEST_F(RefineTest, OutcomesOtherThanConvergenceSayWhy) {
  // A Gaussian of height 0 has no slope in its centre or width.
  std::vector<DataPair> bell;
  for (int i = 0; i < 9; ++i) bell.push_back({i * 0.5L, (i == 4 ? 3 : 1) * 1.0L});
  const std::string bell_file = Write(bell, "bell.dat");
  const long double flat[] = {0, 2, 1};
  EXPECT_EQ(RefineFit(bell_file, qx::FitOf(21), flat).OutcomeText(), "not applicable: singular Jacobian");

  // 1/(A + B x) with its pole at x = 1, amid data from 0 to 4.
  const long double across[] = {-1, 1};
  EXPECT_EQ(RefineFit(bell_file, qx::FitOf(10), across).OutcomeText(), "not applicable: pole inside the data range");

  // One pass allowed, from far away: the cap ends it, with the best point kept.
  RefineOptions once;
  once.max_iterations = 1;
  const long double rough[] = {2, 1.5L, 0.8L};
  const RefinedFit capped = RefineFit(bell_file, qx::FitOf(21), rough, once);
  EXPECT_EQ(capped.OutcomeText(), "not converged after 1 iteration");
  EXPECT_LE(capped.ssr, capped.start_ssr);
  EXPECT_EQ(RefineFit(bell_file, qx::FitOf(21), rough).outcome, RefineOutcome::kConverged);

  // Fitted by the classic run: the power form has no answer for x below 0.
  const std::string below_zero = Fit({{-2, 1}, {-1, 2}, {1, 3}, {2, 5}});
  const FitId power[] = {qx::FitOf(3)};
  const RefinedFit unavailable = RefineClassicFits(session, below_zero, power)[3];
  EXPECT_EQ(unavailable.OutcomeText(), "not applicable: the fit is unavailable in the classic run");
  EXPECT_EQ(RefineClassicFits(session, below_zero, power)[4].outcome, RefineOutcome::kNotRun);
}

TEST_F(RefineTest, LeavesTheExceptionRecordAsItWas) {
  const std::string path = Write({{1, 1}, {2, 2}, {3, 2.5L}});
  const long double far[] = {1e4000L, 1e4000L};  // overflows at every pair
  ResetFpu();
  EXPECT_EQ(RefineFit(path, qx::FitOf(12), far).outcome, RefineOutcome::kNotApplicable);
  EXPECT_FALSE(TakeFpuError());
}

TEST(StudentT, QuantilesOfTheNinetyFivePercentInterval) {
  struct Case {
    std::int64_t dof;
    long double t;
    double tolerance;
  };
  // One and two degrees of freedom have closed forms; the others are the
  // tabulated values, and a million is all but the normal 1.959963985.
  const Case cases[] = {
      {1, 12.7062047361747L, 1e-12},
      {2, sqrtl(0.9025L * 2 / (1 - 0.9025L)), 1e-15},
      {4, 2.776445105L, 1e-9},
      {10, 2.228138852L, 1e-9},
      {30, 2.042272456L, 1e-9},
      {100, 1.983971519L, 1e-9},
      {1999, 1.961151L, 1e-6},
      {2000, 1.961151L, 1e-6},
      {1000000, 1.959966L, 1e-6},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(static_cast<double>(refine::StudentT975(c.dof)), static_cast<double>(c.t), c.tolerance) << c.dof;
  // Where the closed form hands over to the series, both agree.
  EXPECT_NEAR(static_cast<double>(refine::StudentTwoSided(refine::StudentT975(2000), 2000)), 0.95, 1e-16);
}

}  // namespace
}  // namespace qx
