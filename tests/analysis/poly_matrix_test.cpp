#include "analysis/poly_matrix.h"

#include <gtest/gtest.h>

#include <cfenv>

#include "analysis_fixture.h"
#include "data/data_file.h"

namespace qx {
namespace {

using testing::AnalysisTest;

long double Cubic(long double x) { return 1 + 2 * x + 3 * x * x + 4 * x * x * x; }

class PolyFitMatrixTest : public AnalysisTest {};

TEST_F(PolyFitMatrixTest, FiveCubicPairsGiveTheCubicsCoefficients) {
  Fit(Curve(5, Cubic));
  const FitResult before = session.FitResults[kPolynomialFit];
  ASSERT_TRUE(PolyFitMatrix(session, 4));
  EXPECT_EQ(session.PolyCoef[0], 4);
  const long double expected[] = {1, 2, 3, 4};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(static_cast<double>(session.PolyCoef[i + 1]), static_cast<double>(expected[i]), 1e-12) << i;
  // The statistics wait for the viewer's pass.
  EXPECT_TRUE(testing::SameBits(session.FitResults[kPolynomialFit].Correlation, before.Correlation));
  EXPECT_TRUE(testing::SameBits(session.FitResults[kPolynomialFit].SumSqErr, before.SumSqErr));
}

TEST_F(PolyFitMatrixTest, SingularMatrixKeepsThePreviousPolynomial) {
  // Three distinct x values cannot determine four coefficients; here the
  // determinant comes out as exactly 0.
  Fit({{1, 1}, {1, 2}, {2, 3}, {2, 5}, {3, 4}, {3, 6}, {1, 9}});
  session.PolyCoef = {3, 7, 8, 9};
  const auto kept = session.PolyCoef;
  EXPECT_FALSE(PolyFitMatrix(session, 4));
  for (std::size_t i = 0; i < session.PolyCoef.size(); ++i) EXPECT_TRUE(testing::SameBits(session.PolyCoef[i], kept[i])) << i;
  // A regular order still fits afterwards: no failure is carried over.
  EXPECT_TRUE(PolyFitMatrix(session, 3));
  EXPECT_EQ(session.PolyCoef[0], 3);
}

TEST_F(PolyFitMatrixTest, OverflowingSumsAreReportedNotStored) {
  // x^8 of 1E700 is beyond the extended range: the matrix holds infinities.
  Fit({{1E700L, 1}, {2E700L, 2}, {3E700L, 3}, {4E700L, 5}, {5E700L, 4}});
  session.PolyCoef = {};
  EXPECT_FALSE(PolyFitMatrix(session, 5));
  EXPECT_EQ(session.PolyCoef[0], 0);
}

TEST_F(PolyFitMatrixTest, DistinctXValuesAreCountedUpToWhatIsAsked) {
  // Rounding hides most singular matrices (five coefficients over three x
  // values pass the solver's exact-zero test), so the count is what tells.
  const std::string path = Write({{1, 1}, {1, 2}, {2, 3}, {2, 5}, {3, 4}, {3, 6}, {1, 9}});
  struct Case {
    int count;
    bool enough;
  };
  for (const Case& c : {Case{0, true}, Case{1, true}, Case{3, true}, Case{4, false}, Case{19, false}}) {
    EXPECT_EQ(HasDistinctX(path, c.count), c.enough) << c.count;
  }
  EXPECT_FALSE(HasDistinctX(Write({}, "empty.dat"), 1));
  EXPECT_THROW(HasDistinctX(dir_.File("missing.dat"), 4), DataFileError);
}

TEST_F(PolyFitMatrixTest, AStaleExceptionRecordDoesNotFailTheFit) {
  Fit(Curve(5, Cubic));
  std::feraiseexcept(FE_DIVBYZERO);
  EXPECT_TRUE(PolyFitMatrix(session, 4));
}

TEST_F(PolyFitMatrixTest, OrdersTheTableCannotHoldAreRefused) {
  Fit(Curve(6, Cubic));
  session.PolyCoef = {2, 5, 6};
  for (int n : {0, -1, 21}) EXPECT_FALSE(PolyFitMatrix(session, n)) << n;
  EXPECT_EQ(session.PolyCoef[0], 2);
}

TEST_F(PolyFitMatrixTest, HigherElementsOfAnOlderPolynomialAreLeftAlone) {
  Fit(Curve(8, Cubic));
  session.PolyCoef.fill(99);
  ASSERT_TRUE(PolyFitMatrix(session, 4));
  EXPECT_EQ(session.PolyCoef[5], 99);  // beyond n: not read by Evaluate
  EXPECT_NEAR(static_cast<double>(session.Evaluate(kPolynomialFit, 2.5L)), static_cast<double>(Cubic(2.5L)), 1e-9);
}

}  // namespace
}  // namespace qx
