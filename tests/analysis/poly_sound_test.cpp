/*
 * Checks FitPolynomialSoundly, which refits the polynomial from the pairs in a file and reports
 * whether it fitted and which method it kept. Reference problems with certified coefficients and a
 * certified residual deviation measure its accuracy in correct digits. Each result is set beside
 * what the normal equations of PolyFitMatrix reach on the same data. A smooth non-polynomial curve
 * then checks that the error sum keeps falling as terms are added.
 */
#include "analysis/poly_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "analysis_fixture.h"
#include "analysis/poly_matrix.h"
#include "support/reference_problem.h"

namespace qx {
namespace {

using testing::AnalysisTest;
using testing::ReferenceProblem;

class PolySoundTest : public AnalysisTest {
 protected:
  // The fewest correct digits over the coefficients now in PolyCoef.
  double FewestDigits(const ReferenceProblem& ref) const {
    // The minimum starts at 19 and can only fall; reference coefficient i is compared with
    // PolyCoef[i + 1], because element 0 holds the term count.
    double fewest = 19;
    for (std::size_t i = 0; i < ref.certified.size(); ++i)
      fewest = std::min(fewest, testing::CorrectDigits(session.PolyCoef[i + 1], ref.certified[i]));
    return fewest;
  }
};

TEST_F(PolySoundTest, ReferenceProblemsReachTheirCertifiedDigits) {
  struct Case {
    const char* file;
    int digits;  // in every coefficient and in the residual deviation
  };
  for (const Case& c : {Case{"norris.txt", 12}, Case{"pontius.txt", 12}, Case{"filip.txt", 10},
                        Case{"wampler1.txt", 12}, Case{"wampler2.txt", 12}, Case{"wampler3.txt", 12},
                        Case{"wampler4.txt", 12}, Case{"wampler5.txt", 12}}) {
    SCOPED_TRACE(c.file);
    const ReferenceProblem ref = testing::ReadReferenceProblem(c.file);
    const int n = static_cast<int>(ref.certified.size());
    ASSERT_GT(n, 0);
    const std::string path = Fit(ref.pairs);
    // The classic fit runs first only for the printed comparison, and a failed matrix fit counts
    // as 0 digits.
    const double before = PolyFitMatrix(session, n) ? FewestDigits(ref) : 0;
    const PolyFitOutcome outcome = FitPolynomialSoundly(session, path, n);
    ASSERT_TRUE(outcome.fitted);
    for (int i = 0; i < n; ++i) {
      EXPECT_TRUE(testing::AgreesToDigits(session.PolyCoef[static_cast<std::size_t>(i + 1)],
                                          ref.certified[static_cast<std::size_t>(i)], c.digits))
          << i;
    }
    long double sse = 0;
    for (const DataPair& p : ref.pairs) {
      const long double r = p.y - session.Evaluate(kPolynomialFit, p.x);
      sse += r * r;
    }
    // The residual deviation divides the error sum by the number of pairs less the number of
    // coefficients.
    const long double sd = sqrtl(sse / static_cast<long double>(ref.pairs.size() - ref.certified.size()));
    if (ref.residual_sd > 0) {
      EXPECT_TRUE(testing::AgreesToDigits(sd, ref.residual_sd, c.digits)) << static_cast<double>(sd);
    } else {
      EXPECT_LT(sd, 1e-9L) << static_cast<double>(sd);  // an exact polynomial
    }
    // The printed table is for reading only; nothing is checked against it.
    std::printf("%-13s fewest correct digits: normal equations %4.1f, now %4.1f (%s); residual sd %4.1f\n",
                c.file, before, FewestDigits(ref),
                outcome.method == SolveMethod::kClassic ? "classic kept" : "well-conditioned",
                ref.residual_sd > 0 ? testing::CorrectDigits(sd, ref.residual_sd) : 19.0);
  }
}

}  // namespace
}  // namespace qx

namespace qx {
namespace {

TEST_F(PolySoundTest, ASmoothCurveFitsBetterWithEveryCoefficient) {
  std::vector<DataPair> pairs;
  // y = 1/(1 + 0.1x) at x = 1..25 is not a polynomial, so every extra term still has something
  // left to fit.
  for (int i = 1; i <= 25; ++i) pairs.push_back({static_cast<long double>(i), 1 / (1 + 0.1L * i)});
  const std::string path = Fit(pairs);
  auto sse = [&] {
    long double s = 0;
    for (const DataPair& p : pairs) {
      const long double r = p.y - session.Evaluate(kPolynomialFit, p.x);
      s += r * r;
    }
    return s;
  };
  // The normal equations break down from 9 coefficients on (SSE 1.3 at 10,
  // 1e28 at 19); a least-squares fit with more coefficients can only fit
  // better, down to 2e-22 at 19.
  long double previous = 1;
  for (int n = 4; n <= 19; ++n) {
    // When the matrix fit fails, a huge error sum is used instead, so the comparison below cannot
    // fail because of it.
    const long double classic = PolyFitMatrix(session, n) ? sse() : 1E4000L;
    ASSERT_TRUE(FitPolynomialSoundly(session, path, n).fitted) << n;
    const long double sound = sse();
    // Each n must do strictly better than n − 1 (the first, n = 4, must beat 1) and may exceed the
    // classic fit by at most a relative 1e-9.
    EXPECT_LT(sound, previous) << n;
    EXPECT_LE(sound, classic * (1 + 1e-9L)) << n;
    previous = sound;
  }
  EXPECT_LT(previous, 1e-20L);
}

}  // namespace
}  // namespace qx
