/*
 * Checks RankFits, which orders a session's available fits by correlation coefficient, falling, or
 * by standard error, rising. Ties keep fit order, and the polynomial fit is left out. RankingLines
 * turns a ranking into padded display lines, and RankingTitle names each mode. RankRefinedFits
 * ranks refined results by AICc instead, over the fits that have criteria, converged or not,
 * except the polynomial.
 */
#include "analysis/rankings.h"

#include <gtest/gtest.h>

#include "fit/fit_results.h"

namespace qx {
namespace {

class RankingsTest : public ::testing::Test {
 protected:
  qx::FitSession session;  // this test's own fitting results
  void SetUp() override {
    session.FitResults = {};
    for (FitId f = kFirstFit; f <= kLastFit; ++f) {
      FitResult& r = session.FitResults[static_cast<std::size_t>(f)];
      r.Available = 1;
      // Fit f gets correlation 0.5 + f/100 and standard error 10 − f/10, so before any changes the
      // highest-numbered fit ranks first in either mode.
      r.Correlation = 0.5L + Number(f) / 100.0L;  // higher fits correlate better
      r.StdError = 10.0L - Number(f) / 10.0L;      // … and err less
    }
  }
  std::vector<FitId> Order(RankingMode mode) const {
    std::vector<FitId> ids;
    // Keeps only the fit of each ranked item and drops the values.
    for (const RankingItem& i : RankFits(session, mode)) ids.push_back(i.fit);
    return ids;
  }
};

TEST_F(RankingsTest, StandardErrorRisesAndTiesKeepFitOrder) {
  // Fits 3 and 7 tie at the lowest error and come out in fit order, ahead of fit 28 at 10 − 2.8 =
  // 7.2.
  session.FitResults[3].StdError = 1;
  session.FitResults[7].StdError = 1;
  session.FitResults[2].Available = 0;
  session.FitResults[5].Available = 0;
  const std::vector<FitId> ids = Order(RankingMode::kStandardError);
  ASSERT_EQ(ids.size(), 25u);  // 28 less fits 2, 5 and the polynomial
  EXPECT_EQ(ids[0], FitOf(3));
  EXPECT_EQ(ids[1], FitOf(7));
  EXPECT_EQ(ids[2], FitOf(28));
  // Linear, fit 1 at 10 − 0.1 = 9.9, has the largest error and comes last.
  EXPECT_EQ(ids.back(), FitId::Linear);
  const std::vector<std::string> lines = RankingLines(RankFits(session, RankingMode::kStandardError));
  // The 25 ranked lines are followed by lines of a single space, 51 lines in all.
  ASSERT_EQ(lines.size(), 51u);
  for (std::size_t i = 25; i < 51; ++i) EXPECT_EQ(lines[i], " ") << i;
}

TEST_F(RankingsTest, CorrelationFallsAndAbsurdValuesCountAsZero) {
  session.FitResults[4].Correlation = 1.0001L;  // at the ceiling: 0
  session.FitResults[6].Correlation = 3;        // above: 0
  session.FitResults[8].Correlation = 0;
  session.FitResults[10].Correlation = -0.2L;   // below every zero
  session.FitResults[12].Correlation = 1.00009L;  // just below the ceiling: ranked as it is
  const std::vector<RankingItem> items = RankFits(session, RankingMode::kCorrelation);
  // Fit 12's 1.00009 keeps its value and beats every other value, which are at most 0.78, so it
  // heads the list.
  EXPECT_EQ(items.front().fit, FitId::ModifiedPower);
  const std::vector<FitId> ids = Order(RankingMode::kCorrelation);
  const std::vector<FitId> tail(ids.end() - 4, ids.end());
  // The values counted as 0 tie with the real 0 and keep fit order, with −0.2 sorting after them.
  EXPECT_EQ(tail, (std::vector<FitId>{FitOf(4), FitOf(6), FitOf(8), FitOf(10)}));
  EXPECT_EQ(items[items.size() - 4].value, 0);
}

TEST_F(RankingsTest, ThePolynomialIsNeverRankedAndStaysAvailable) {
  for (RankingMode mode : {RankingMode::kCorrelation, RankingMode::kStandardError}) {
    for (FitId f : Order(mode)) EXPECT_NE(f, kPolynomialFit);
  }
  // Ranking leaves the polynomial's Available flag untouched.
  EXPECT_EQ(session.FitResults[9].Available, 1);
}

TEST_F(RankingsTest, NoAvailableFitGivesAnEmptyList) {
  session.FitResults = {};
  EXPECT_TRUE(RankFits(session, RankingMode::kCorrelation).empty());
  // Even with nothing ranked, RankingLines still returns its blank lines.
  for (const std::string& l : RankingLines({})) EXPECT_EQ(l, " ");
}

TEST_F(RankingsTest, LinesShowNameAndScaledValue) {
  const std::vector<std::string> lines = RankingLines({{FitOf(21), 0.987654321L}, {FitOf(1), 0.000012L}, {FitOf(2), 0}, {FitOf(3), 123456.0L}});
  // Values are shown with four decimals. 0.000012 and 123456 switch to two significant digits with
  // a four-digit exponent, and 0 is printed bare.
  EXPECT_EQ(lines[0], "      Gaussian                       " + std::string(16, ' ') + "0.9877");
  EXPECT_EQ(lines[1], "      Linear                          1.2E-0005");
  EXPECT_EQ(lines[2], "      Quadratic                              0");
  EXPECT_EQ(lines[3], "      Power                           1.2E+0005");
  EXPECT_EQ(RankingTitle(RankingMode::kCorrelation), "Best Correlation Coefficient");
  EXPECT_EQ(RankingTitle(RankingMode::kStandardError), "Best Standard Error");
}

}  // namespace
}  // namespace qx

namespace qx {
namespace {

TEST(RefinedRankingTest, AiccRisesOverTheRefinedFitsOnly) {
  qx::FitSession session;
  RefinedFits refined;
  auto set = [&](int f, RefineOutcome outcome, bool criteria, long double aicc) {
    RefinedFit& r = refined[static_cast<std::size_t>(f)];
    r.fit = FitOf(f);
    r.outcome = outcome;
    r.has_criteria = criteria;
    r.aicc = aicc;
  };
  set(4, RefineOutcome::kConverged, true, -12.5L);
  set(9, RefineOutcome::kConverged, true, -99);              // the polynomial is never ranked
  set(15, RefineOutcome::kNotConverged, true, -40);          // the best point found still counts
  set(21, RefineOutcome::kNotApplicable, false, 0);
  set(3, RefineOutcome::kConverged, false, 0);               // a perfect fit has no AICc
  set(2, RefineOutcome::kConverged, true, -12.5L);           // ties keep fit order
  // AICc rises: fit 15 at −40 comes first, then fits 2 and 4 tied at −12.5 in fit order. Fits 9,
  // 21 and 3 are left out.
  std::vector<FitId> ids;
  for (const RankingItem& i : RankRefinedFits(refined)) ids.push_back(i.fit);
  EXPECT_EQ(ids, (std::vector<FitId>{FitOf(15), FitOf(2), FitOf(4)}));
  EXPECT_EQ(RankingTitle(RankingMode::kAicc), "Best AICc");
  // Ranking a session in AICc mode gives nothing; only RankRefinedFits ranks by it.
  EXPECT_TRUE(RankFits(session, RankingMode::kAicc).empty());
}

}  // namespace
}  // namespace qx
