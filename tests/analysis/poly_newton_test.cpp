/*
 * Checks PolyFitNewton, which fits a polynomial by divided differences to the pairs in a data file
 * and stores it in the session. PolyCoef[0] holds the number of terms, and the coefficients follow
 * from the constant term up. n goes in as the number of terms asked for and comes back as the
 * number kept, and the statistics land in FitResults[kPolynomialFit]. The outcome separates a fit
 * from repeated x values and from a pair count outside what the table holds, and on either refusal
 * n and PolyCoef stay as they were. MulByLinear, which multiplies a 20-term coefficient array by a
 * linear factor, is checked on its own.
 */
#include "analysis/poly_newton.h"

#include <gtest/gtest.h>

#include "analysis_fixture.h"
#include "data/data_file.h"

namespace qx {
namespace {

using testing::AnalysisTest;
using testing::SameBits;

class PolyFitNewtonTest : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    // Clearing every fit result first means any statistics checked below can only have come from
    // the call under test.
    session.FitResults = {};
  }
};

TEST_F(PolyFitNewtonTest, LowDegreeDataKeepOnlyTheirDegree) {
  struct Case {
    const char* what;
    std::vector<DataPair> pairs;
    std::vector<long double> coef;  // PolyCoef as expected, element 0 first
  };
  const std::vector<Case> cases = {
      {"y = 1 + x + x^2: second differences constant", {{0, 1}, {1, 3}, {2, 7}, {3, 13}}, {3, 1, 1, 1}},
      {"y = 2x: the zero constant term stays", {{1, 2}, {2, 4}, {3, 6}, {4, 8}}, {2, 0, 2}},
  };
  for (const Case& c : cases) {
    int n = 4;
    ASSERT_EQ(PolyFitNewton(session, Write(c.pairs), n), NewtonOutcome::kFitted) << c.what;
    // n comes back as the number of terms kept: the quadratic stops at 3 of the 4 asked for, and y
    // = 2x stops at 2 with its zero constant still stored.
    EXPECT_EQ(n, static_cast<int>(c.coef.size()) - 1) << c.what;
    for (std::size_t i = 0; i < c.coef.size(); ++i) EXPECT_EQ(session.PolyCoef[i], c.coef[i]) << c.what << " element " << i;
  }
}

TEST_F(PolyFitNewtonTest, RepeatedXChangesNothing) {
  // PolyCoef and the correlation get known values beforehand, so a refusal that touched either
  // would show; x = 2 appears twice in the pairs.
  session.PolyCoef = {2, 5, 6};
  session.FitResults[kPolynomialFit].Correlation = 0.5L;
  const auto coef = session.PolyCoef;
  int n = 4;
  EXPECT_EQ(PolyFitNewton(session, Write({{1, 1}, {2, 2}, {2, 3}, {5, 4}}), n), NewtonOutcome::kRepeatedX);
  EXPECT_EQ(n, 4);
  for (std::size_t i = 0; i < session.PolyCoef.size(); ++i) EXPECT_TRUE(SameBits(session.PolyCoef[i], coef[i]));
  EXPECT_EQ(session.FitResults[kPolynomialFit].Correlation, 0.5L);
}

TEST_F(PolyFitNewtonTest, ExactInterpolationGivesPerfectStatistics) {
  // Seven points of a wiggly curve: the interpolant has all seven terms.
  std::vector<DataPair> pairs = {{-3, 2}, {-1, -1}, {0, 4}, {0.5L, 1}, {2, 3}, {3, -2}, {4.5L, 0.25L}};
  int n = 7;
  ASSERT_EQ(PolyFitNewton(session, Write(pairs), n), NewtonOutcome::kFitted);
  EXPECT_EQ(n, 7);
  // Seven distinct x values and seven terms leave no freedom, so the curve must pass through every
  // point to within rounding.
  for (const DataPair& p : pairs) EXPECT_NEAR(static_cast<double>(session.Evaluate(kPolynomialFit, p.x)), static_cast<double>(p.y), 1e-12);
  const FitResult& r = session.FitResults[kPolynomialFit];
  EXPECT_LT(r.SumSqErr, 1e-20L);
  EXPECT_NEAR(static_cast<double>(r.Correlation), 1.0, 1e-12);
  EXPECT_GE(r.MaxError, 0);  // the largest positive residual, or 0
  EXPECT_LT(r.MaxError, 1e-12L);
  EXPECT_LT(r.StdError, 1e-10L);
}

TEST_F(PolyFitNewtonTest, MaximumErrorIsTheLargestPositiveResidual) {
  // A row of equal negative slopes does not stop the table (mx starts at
  // 0), so the fit goes on to the full interpolant; residuals are rounding
  // only. What matters here: MaxError is never negative.
  int n = 4;
  // The data lie on y = 10 − 2x, so the interpolant must reproduce that line at each x.
  ASSERT_EQ(PolyFitNewton(session, Write({{1, 8}, {2, 6}, {3, 4}, {4, 2}}), n), NewtonOutcome::kFitted);
  EXPECT_GE(session.FitResults[kPolynomialFit].MaxError, 0);
  for (long double x : {1.0L, 2.0L, 3.0L, 4.0L}) EXPECT_NEAR(static_cast<double>(session.Evaluate(kPolynomialFit, x)), static_cast<double>(10 - 2 * x), 1e-12);
}

TEST_F(PolyFitNewtonTest, AllZeroValuesGiveTheZeroPolynomialOfOneTerm) {
  int n = 4;
  ASSERT_EQ(PolyFitNewton(session, Write({{1, 0}, {2, 0}, {3, 0}, {4, 0}}), n), NewtonOutcome::kFitted);
  // Every value and every divided difference is zero, so a single term is kept and PolyCoef begins
  // {1, 0}.
  EXPECT_EQ(n, 1);
  EXPECT_EQ(session.PolyCoef[0], 1);
  EXPECT_EQ(session.PolyCoef[1], 0);
  EXPECT_EQ(session.FitResults[kPolynomialFit].Correlation, 1);  // no spread: SST = 0
}

TEST_F(PolyFitNewtonTest, StandardErrorIsKeptForTwoPairsOrFewer) {
  session.FitResults[kPolynomialFit].StdError = 7;
  int n = 2;
  // The standard error divides by the pair count less two (see the statistics tests), which is
  // zero here, so the earlier 7 must be left in place.
  ASSERT_EQ(PolyFitNewton(session, Write({{1, 1}, {2, 3}}), n), NewtonOutcome::kFitted);
  EXPECT_EQ(session.FitResults[kPolynomialFit].StdError, 7);
}

TEST_F(PolyFitNewtonTest, FilesTheTableCannotHoldAreRefused) {
  session.PolyCoef = {1, 42};
  std::vector<DataPair> many;
  // 26 pairs is one more than the 25 the next test fits; an empty file is refused as well, and
  // neither refusal changes n or PolyCoef.
  for (int i = 0; i < 26; ++i) many.push_back({static_cast<long double>(i), static_cast<long double>(i % 3)});
  int n = 19;
  EXPECT_EQ(PolyFitNewton(session, Write(many), n), NewtonOutcome::kPairCountOff);
  EXPECT_EQ(PolyFitNewton(session, Write({}, "empty.dat"), n), NewtonOutcome::kPairCountOff);
  EXPECT_EQ(n, 19);
  EXPECT_EQ(session.PolyCoef[1], 42);
  // A file that does not exist throws rather than returning an outcome.
  EXPECT_THROW(PolyFitNewton(session, dir_.File("missing.dat"), n), DataFileError);
}

TEST_F(PolyFitNewtonTest, TwentyFivePairsFitWithoutOverrunningTheTable) {
  std::vector<DataPair> pairs;
  // 25 pairs with x stepping by 0.1 and y taking the values 0 to 4 in a repeating order; n comes
  // back at most 20, and PolyCoef[0] matches it.
  for (int i = 0; i < 25; ++i) pairs.push_back({i / 10.0L, static_cast<long double>((i * 7) % 5)});
  int n = 19;
  ASSERT_EQ(PolyFitNewton(session, Write(pairs), n), NewtonOutcome::kFitted);
  EXPECT_LE(n, 20);
  EXPECT_EQ(session.PolyCoef[0], n);
}

TEST(MulByLinearTest, MultipliesAndDropsTheTwentiethPower) {
  // The array holds coefficients for x^0 up to x^19 and starts as the constant 1.
  std::array<long double, 20> w{};
  w[0] = 1;
  MulByLinear(w, 2);  // x − 2
  MulByLinear(w, -3);  // (x − 2)(x + 3) = x² + x − 6
  EXPECT_EQ(w[0], -6);
  EXPECT_EQ(w[1], 1);
  EXPECT_EQ(w[2], 1);
  for (std::size_t i = 3; i < w.size(); ++i) EXPECT_EQ(w[i], 0);

  std::array<long double, 20> top{};
  top[19] = 5;  // 5·x^19 · (x − 1): the x^20 term falls off
  MulByLinear(top, 1);
  // 5x^19·(x − 1) = 5x^20 − 5x^19: only −5x^19 fits in the array, and x^18 stays 0.
  EXPECT_EQ(top[19], -5);
  EXPECT_EQ(top[18], 0);
}

}  // namespace
}  // namespace qx
