// The fixed fits on data whose raw power sums cancel: offset x, reference
// problems with certified values, and fits worse than the mean.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "fit/conditioned_solve.h"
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
  qx::FitSession session;  // this test's own fitting results
  void Run(const std::vector<DataPair>& pairs) {
    FitProgress quiet;
    ASSERT_EQ(PerformFits(session, testing::WriteDataFile(dir_.File("run.dat"), pairs), quiet), FitRunOutcome::Completed);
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
    const FitResult& r = session.FitResults[static_cast<std::size_t>(c.fit)];
    ASSERT_EQ(r.Available, 1);
    EXPECT_EQ(session.FitSolveMethods[static_cast<std::size_t>(c.fit)], SolveMethod::kConditioned);
    EXPECT_TRUE(AgreesToDigits(r.A, c.a, 12)) << static_cast<double>(r.A);
    EXPECT_TRUE(AgreesToDigits(r.B, c.b, 12)) << static_cast<double>(r.B);
    if (FixedCoefficientCount(c.fit) == 3) {
      EXPECT_TRUE(AgreesToDigits(r.C, c.c, 12)) << static_cast<double>(r.C);
    }
    // Printed with 7 decimals this is 1.0000000.
    EXPECT_GE(r.Correlation, 0.99999995L);
    EXPECT_LE(r.Correlation, 1);
    for (FitId f = qx::FitOf(1); f <= qx::FitOf(28); ++f) {
      EXPECT_LE(session.FitResults[static_cast<std::size_t>(f)].Correlation, 1) << f;
      EXPECT_GE(session.FitResults[static_cast<std::size_t>(f)].Correlation, 0) << f;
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
    const FitResult& r = session.FitResults[static_cast<std::size_t>(c.fit)];
    EXPECT_EQ(session.FitSolveMethods[static_cast<std::size_t>(c.fit)], SolveMethod::kClassic);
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
      EXPECT_EQ(session.FitSolveMethods[static_cast<std::size_t>(f)], SolveMethod::kClassic) << trial << " fit " << f;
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
    const FitResult& r = session.FitResults[2];
    ASSERT_EQ(r.Available, 1) << trial;
    EXPECT_TRUE(AgreesToDigits(r.A, p0 - p1 * x0 + p2 * x0 * x0, 12)) << trial;
    EXPECT_TRUE(AgreesToDigits(r.B, p1 - 2 * p2 * x0, 12)) << trial;
    EXPECT_TRUE(AgreesToDigits(r.C, p2, 12)) << trial;
  }
}

// Fits whose basis is not a power of x, on x far from zero: the exact
// least-squares coefficients of these very pairs (worked out to 25 digits
// in 60-digit arithmetic, ln x and 1/x exact).
struct CentredCase {
  const char* name;
  int fit;
  std::vector<DataPair> pairs;
  std::vector<long double> exact;  // A, B
};

TEST_F(SoundFitsTest, OtherBasesFarFromZeroMatchTheirExactLeastSquares) {
  const std::vector<CentredCase> cases = {
  {"logarithm at 1e6", 5, {
    {1000000.0L, 6.708573904749919L}, {1000001.0L, 6.708580906746419L}, {1000002.0L, 6.708587904735919L}, {1000003.0L, 6.708594906718419L}, {1000004.0L, 6.708601904693919L}, {1000005.0L, 6.708608906662419L}, {1000006.0L, 6.708615904623919L}, {1000007.0L, 6.70862290657842L}, {1000008.0L, 6.70862990452592L}},
    {-90.00000000133026250053789L, 7.000000000088245106020554L}},
  {"hyperbola at 1e6", 6, {
    {1000000.0L, 1100000.0000001L}, {1000001.0L, 1099999.9000001L}, {1000002.0L, 1099999.8000004L}, {1000003.0L, 1099999.700001L}, {1000004.0L, 1099999.6000016L}, {1000005.0L, 1099999.5000025L}, {1000006.0L, 1099999.4000037L}, {1000007.0L, 1099999.3000049L}, {1000008.0L, 1099999.2000063999L}},
    {999999.9949993249654732079L, 100000005000.7283739490636L}},
  {"power at 1e5", 3, {
    {100000.0L, 63245553.203367587L}, {100001.0L, 63246501.889100594L}, {100002.0L, 63247450.579450489L}, {100003.0L, 63248399.27467026L}, {100004.0L, 63249347.974506868L}, {100005.0L, 63250296.679213307L}, {100006.0L, 63251245.388536533L}, {100007.0L, 63252194.102729546L}, {100008.0L, 63253142.821539295L}, {100009.0L, 63254091.545218787L}, {100010.0L, 63255040.273514964L}, {100011.0L, 63255989.006680841L}, {100012.0L, 63256937.74446335L}, {100013.0L, 63257886.487115516L}, {100014.0L, 63258835.234384264L}, {100015.0L, 63259783.986522625L}, {100016.0L, 63260732.743277516L}},
    {2.000000000000526681400287L, 1.500000000000018005015005L}},
  {"logarithm at 1e5", 5, {
    {100000.0L, 14.53877639491069L}, {100000.5L, 14.53879139497319L}, {100001.0L, 14.53880639476069L}, {100001.5L, 14.53882139457319L}, {100002.0L, 14.53883639431069L}, {100002.5L, 14.5388513940732L}, {100003.0L, 14.53886639356071L}, {100003.5L, 14.53888139307323L}, {100004.0L, 14.53889639251075L}, {100004.5L, 14.53891139197328L}, {100005.0L, 14.53892639116081L}, {100005.5L, 14.53894139037335L}, {100006.0L, 14.5389563895109L}, {100006.5L, 14.53897138867346L}, {100007.0L, 14.53898638756103L}, {100007.5L, 14.53900138647361L}, {100008.0L, 14.5390163853112L}},
    {-19.99999774226504845517035L, 2.999999803898358931174694L}},
  };
  for (const CentredCase& c : cases) {
    SCOPED_TRACE(c.name);
    Run(c.pairs);
    const std::size_t f = static_cast<std::size_t>(c.fit);
    ASSERT_EQ(session.FitResults[f].Available, 1);
    EXPECT_EQ(session.FitSolveMethods[f], SolveMethod::kConditioned);
    const long double got[] = {session.FitResults[f].A, session.FitResults[f].B};
    for (std::size_t i = 0; i < c.exact.size(); ++i) {
      EXPECT_TRUE(AgreesToDigits(got[i], c.exact[i], 12)) << i << " " << static_cast<double>(got[i]);
      std::printf("%s fit %d coefficient %zu: %.1f digits\n", c.name, c.fit, i,
                  testing::CorrectDigits(got[i], c.exact[i]));
    }
    // B is c[1] of the linear problem in each of these fits; the classic
    // solve (refused outright where its condition was 1e13 or more) had:
    const DoubtfulFit& classic = session.DoubtfulFits[f];
    std::printf("%s fit %d coefficient 1 by the classic solve: %.1f digits (condition %.1Le%s)\n", c.name,
                c.fit, classic.available == 1 ? testing::CorrectDigits(classic.c[1], c.exact[1]) : 0.0,
                classic.condition, classic.condition < kMeaningfulCondition ? "" : ", was refused");
    EXPECT_GE(session.FitResults[f].Correlation, 0.99999995L);
    EXPECT_LE(session.FitResults[f].Correlation, 1);
  }
}

TEST_F(SoundFitsTest, BasesAlikeOnTheDataHaveNoMeaningfulAnswer) {
  // Over x = 1e9 + [0, 8], 1/x and ln x are both straight lines to 16
  // digits: the vapor pressure fit cannot tell B from C.
  std::vector<DataPair> pairs;
  for (int i = 0; i <= 8; ++i) pairs.push_back({1e9L + i, 2 + i / 1024.0L});
  Run(pairs);
  EXPECT_EQ(session.FitResults[18].Available, 0);
  EXPECT_EQ(session.FitSolveMethods[18], SolveMethod::kIllConditioned);
  EXPECT_EQ(session.FitResults[5].Available, 1);  // ln x alone is fine
}

TEST_F(SoundFitsTest, AFitWorseThanTheMeanShowsNoCorrelationAndNeverLeads) {
  const std::string file = std::string(QX_SOURCE_DIR) + "/examples/calibration.dat";
  FitProgress quiet;
  ASSERT_EQ(PerformFits(session, file, quiet), FitRunOutcome::Completed);
  const FitSums& s = session.LastRunSums;
  const long double syy = s.yy - s.y * s.y / session.PairCount;
  const FitResult& reciprocal = session.FitResults[11];
  ASSERT_EQ(reciprocal.Available, 1);
  EXPECT_GT(reciprocal.SumSqErr, syy);
  EXPECT_EQ(reciprocal.Correlation, 0);
  ASSERT_NE(session.BestCorrFit, FitId::None);
  EXPECT_LT(session.FitResults[static_cast<std::size_t>(session.BestCorrFit)].SumSqErr, syy);
}

}  // namespace
}  // namespace qx
