/*
 * Checks that the sound polynomial fit reaches the certified digits of several reference problems,
 * both in each coefficient and in the residual standard deviation. Each case first fits with
 * PolyFitMatrix, which writes the shared PolyCoef table, and records the fewest correct digits. It
 * then refits the same data through FitPolynomialSoundly and checks the result against the
 * certified values. A printed line compares both digit counts and says which solving method was
 * kept.
 */
#include "numerics/analysis/poly_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "analysis_fixture.h"
#include "numerics/analysis/poly_matrix.h"
#include "support/reference_problem.h"

namespace qx {
namespace {

using testing::AnalysisTest;
using testing::ReferenceProblem;

class PolySoundTest : public AnalysisTest {
 protected:
  // The fewest correct digits over the coefficients now in PolyCoef.
  static double FewestDigits(const ReferenceProblem& ref) {
    // Starting at 19 caps the result, so a coefficient that matches exactly cannot push the
    // minimum above 19.
    double fewest = 19;
    for (std::size_t i = 0; i < ref.certified.size(); ++i)
      fewest = std::min(fewest, testing::CorrectDigits(PolyCoef[i + 1], ref.certified[i]));
    return fewest;
  }
};

TEST_F(PolySoundTest, ReferenceProblemsReachTheirCertifiedDigits) {
  struct Case {
    const char* file;
    int digits;  // in every coefficient and in the residual deviation
  };
  for (const Case& c : {Case{"norris.txt", 12}, Case{"pontius.txt", 12}, Case{"filip.txt", 10},
                        Case{"wampler1.txt", 12}, Case{"wampler2.txt", 12}, Case{"wampler5.txt", 12}}) {
    SCOPED_TRACE(c.file);
    const ReferenceProblem ref = testing::ReadReferenceProblem(c.file);
    const int n = static_cast<int>(ref.certified.size());
    ASSERT_GT(n, 0);
    const std::string path = Fit(ref.pairs);
    // The baseline digits are taken only when the matrix fit succeeds; otherwise the printed
    // baseline is 0.
    const double before = PolyFitMatrix(n) ? FewestDigits(ref) : 0;
    const PolyFitOutcome outcome = FitPolynomialSoundly(path, n);
    ASSERT_TRUE(outcome.fitted);
    for (int i = 0; i < n; ++i) {
      EXPECT_TRUE(testing::AgreesToDigits(PolyCoef[static_cast<std::size_t>(i + 1)],
                                          ref.certified[static_cast<std::size_t>(i)], c.digits))
          << i;
    }
    long double sse = 0;
    for (const DataPair& p : ref.pairs) {
      const long double r = p.y - Evaluate(kPolynomialFit, p.x);
      sse += r * r;
    }
    // The sum of squares is divided by the degrees of freedom, pairs minus coefficients, before
    // the square root. For example, 82 pairs and 11 coefficients give 71.
    const long double sd = sqrtl(sse / static_cast<long double>(ref.pairs.size() - ref.certified.size()));
    if (ref.residual_sd > 0) {
      EXPECT_TRUE(testing::AgreesToDigits(sd, ref.residual_sd, c.digits)) << static_cast<double>(sd);
    } else {
      // A certified deviation of zero marks data lying on the polynomial, so only an absolute
      // bound is checked.
      EXPECT_LT(sd, 1e-9L) << static_cast<double>(sd);  // an exact polynomial
    }
    std::printf("%-13s fewest correct digits: normal equations %4.1f, now %4.1f (%s)\n", c.file, before,
                FewestDigits(ref), outcome.method == SolveMethod::kClassic ? "classic kept" : "well-conditioned");
  }
}

}  // namespace
}  // namespace qx
