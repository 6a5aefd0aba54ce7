/*
 * Tests the numeric pieces behind well-conditioned least squares. SolveNormalSystem solves a k×k
 * system given as a flat array and reports whether it solved and a condition estimate.
 * StreamingLeastSquares takes rows one at a time and solves them the same way.
 * ExpandShiftedPolynomial turns coefficients of a shifted, scaled variable into plain powers of x.
 * PolynomialsAgree compares two coefficient sets. ExactProduct and AddDouble keep rounding error
 * in a hi/lo pair.
 */
#include "fit/conditioned_solve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace qx {
namespace {

TEST(ConditionedSolveTest, NormalSystemsSolveAndReportTheirCondition) {
  const long double identity[4] = {1, 0, 0, 1}, v[2] = {3, -4};
  long double c[2];
  // The flat 2×2 identity returns v itself, with a condition of exactly 1.
  ConditionedResult r = SolveNormalSystem(identity, v, 2, c);
  ASSERT_TRUE(r.solved);
  EXPECT_EQ(c[0], 3);
  EXPECT_EQ(c[1], -4);
  EXPECT_EQ(r.condition, 1);

  // Equilibration: a diagonal system of wildly different scales is perfectly conditioned.
  const long double scaled[4] = {1e30L, 0, 0, 1e-30L}, w[2] = {2e30L, 3e-30L};
  r = SolveNormalSystem(scaled, w, 2, c);
  ASSERT_TRUE(r.solved);
  EXPECT_EQ(r.condition, 1);
  EXPECT_NEAR(static_cast<double>(c[0]), 2, 1e-15);
  EXPECT_NEAR(static_cast<double>(c[1]), 3, 1e-15);

  const long double singular[4] = {1, 1, 1, 1};
  // A singular matrix and one with a negative diagonal are both refused through solved = false. c
  // is not checked after a refusal.
  EXPECT_FALSE(SolveNormalSystem(singular, v, 2, c).solved);
  const long double negative[4] = {-1, 0, 0, 1};
  EXPECT_FALSE(SolveNormalSystem(negative, v, 2, c).solved);
}

TEST(ConditionedSolveTest, RotationsSolveRandomProblemsOfEverySize) {
  // A fixed seed keeps the random problems, and so the test, repeatable.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> value(-1, 1);
  for (int k = 1; k <= 20; ++k) {
    SCOPED_TRACE(k);
    std::vector<long double> truth(static_cast<std::size_t>(k)), row(static_cast<std::size_t>(k));
    for (auto& t : truth) t = value(random);
    StreamingLeastSquares ls(k);
    // There are three consistent rows per unknown, and each target is built from truth, so the
    // exact answer is truth.
    for (int i = 0; i < 3 * k; ++i) {
      long double target = 0;
      for (int j = 0; j < k; ++j) {
        row[static_cast<std::size_t>(j)] = value(random);
        target += row[static_cast<std::size_t>(j)] * truth[static_cast<std::size_t>(j)];
      }
      ls.AddRow(row.data(), target);
    }
    std::vector<long double> c(static_cast<std::size_t>(k));
    const ConditionedResult r = ls.Solve(c.data());
    ASSERT_TRUE(r.solved);
    ASSERT_GE(r.condition, 1 - 1e-15L);  // to rounding
    // Error bound scaled from the unit roundoff by the condition.
    const long double bound = 64 * k * r.condition * 0x1p-64L;
    // For example, k = 20 with a condition of 100 allows 64·20·100·2^-64, about 6.9e-15. Here
    // 2^-64 is the roundoff of a 64-bit significand.
    for (int j = 0; j < k; ++j) EXPECT_NEAR(static_cast<double>(c[static_cast<std::size_t>(j)]),
                                            static_cast<double>(truth[static_cast<std::size_t>(j)]),
                                            static_cast<double>(bound));
  }
}

TEST(ConditionedSolveTest, ShiftedPolynomialsExpandExactly) {
  // ((x - 3) / 2)^2 = 0.25 x^2 - 1.5 x + 2.25; plus 1 + (x - 3) / 2.
  const long double a[3] = {1, 1, 1};
  long double b[3];
  // The coefficients are 1, 1, 1 with shift 3 and scale 2. The constant term is 1 − 1.5 + 2.25 =
  // 1.75, the linear term is 0.5 − 1.5 = −1, and the square term is 0.25.
  ExpandShiftedPolynomial(a, 3, 3, 2, b);
  EXPECT_EQ(b[0], 1 - 1.5L + 2.25L);
  EXPECT_EQ(b[1], 0.5L - 1.5L);
  EXPECT_EQ(b[2], 0.25L);
}

TEST(ConditionedSolveTest, AgreementIsRelativeExceptForNegligibleTerms) {
  const long double a[3] = {1, 2, 3}, close[3] = {1 + 1e-12L, 2, 3}, far[3] = {1 + 1e-8L, 2, 3};
  // With a tolerance of 1e-10, a change of 1e-12 in the first coefficient agrees and a change of
  // 1e-8 does not.
  EXPECT_TRUE(PolynomialsAgree(a, close, 3, 10, 1e-10L));
  EXPECT_FALSE(PolynomialsAgree(a, far, 3, 10, 1e-10L));
  // A coefficient of 1e-30 next to terms of size 300 is compared at their scale.
  const long double tiny[3] = {1, 2, 1e-30L}, other[3] = {1, 2, -1e-30L};
  EXPECT_TRUE(PolynomialsAgree(tiny, other, 3, 10, 1e-10L));
}

TEST(ConditionedSolveTest, ExactProductsKeepWhatRoundingDrops) {
  // (2^40 + 1)(2^40 + 3) = 2^80 + 2^42 + 3 needs 81 bits.
  const DoubleExtended p = ExactProduct(0x1p40L + 1, 0x1p40L + 3);
  // hi is the rounded product, which drops the 3 needing the 81st bit; lo keeps that 3 exactly.
  EXPECT_EQ(p.hi, 0x1p80L + 0x1p42L);
  EXPECT_EQ(p.lo, 3);
  // 1 + 2^-70 would round back to 1 in one extended number; the pair keeps 2^-70 in lo.
  const DoubleExtended s = AddDouble({1, 0}, {0x1p-70L, 0});
  EXPECT_EQ(s.hi, 1);
  EXPECT_EQ(s.lo, 0x1p-70L);
}

}  // namespace
}  // namespace qx
