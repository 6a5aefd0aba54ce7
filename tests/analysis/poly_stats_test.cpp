/*
 * Checks PolyStatsPass, which reads a data file in blocks and measures the session's current
 * polynomial against each pair. It writes the error sum, maximum error, correlation and standard
 * error to FitResults[kPolynomialFit] and also returns them. After each block it hands a progress
 * line to the supplied PolyStatsProgress, and the recorder below keeps those lines. The last tests
 * check the progress text format and where the page's fixed texts are drawn.
 */
#include "analysis/poly_stats.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis_fixture.h"
#include "data/data_file.h"
#include "analysis/poly_matrix.h"

namespace qx {
namespace {

using testing::AnalysisTest;
using testing::PictureRow;

class RecordingStatsProgress : public PolyStatsProgress {
 public:
  void BlockDone(const PlacedText& line) override { lines.push_back(line); }
  std::vector<PlacedText> lines;
};

class PolyStatsPassTest : public AnalysisTest {
 protected:
  // Runs a pass, checks that every progress line is placed at column 5 of row 1, and keeps only
  // the texts in percents.
  PolyStats Pass(const std::string& path) {
    RecordingStatsProgress progress;
    const PolyStats s = PolyStatsPass(session, path, progress);
    percents.clear();
    for (const PlacedText& t : progress.lines) {
      EXPECT_EQ(t.column, 5);
      EXPECT_EQ(t.row, 1);
      percents.push_back(t.text);
    }
    return s;
  }
  std::vector<std::string> percents;
};

long double Cubic(long double x) { return 1 + 2 * x + 3 * x * x + 4 * x * x * x; }

TEST_F(PolyStatsPassTest, AnExactCubicHasNoError) {
  // Five points of a cubic, fitted with four terms, leave no residual.
  const std::string path = Fit(Curve(5, Cubic));
  ASSERT_TRUE(PolyFitMatrix(session, 4));
  const PolyStats s = Pass(path);
  const FitResult& r = session.FitResults[kPolynomialFit];
  EXPECT_LT(r.SumSqErr, 1e-18L);
  EXPECT_LT(r.MaxError, 1e-9L);
  EXPECT_EQ(r.Correlation, 1);
  EXPECT_LT(r.StdError, 1e-9L);
  EXPECT_EQ(s.Correlation, r.Correlation);
  EXPECT_EQ(s.SumSqErr, r.SumSqErr);
}

TEST_F(PolyStatsPassTest, TenPairsReportTwoBlocksAndTheEmptyOne) {
  const std::string path = Fit(Curve(10, Cubic));
  ASSERT_TRUE(PolyFitMatrix(session, 4));
  Pass(path);
  // Ten pairs read five at a time give two full blocks; the final read finds no pairs and reports
  // 100% a second time.
  EXPECT_EQ(percents, (std::vector<std::string>{"50.0 % complete", "100.0 % complete", "100.0 % complete"}));
  EXPECT_EQ(session.CurrentBlockPairs, 5);
}

TEST_F(PolyStatsPassTest, ProgressTextsKeepAtLeastThreeColumns) {
  // Each text has one decimal place, and 0 of 0 is shown as 100% complete.
  EXPECT_EQ(PolyStatsProgressLine(1, 20).text, "5.0 % complete");
  EXPECT_EQ(PolyStatsProgressLine(1, 3).text, "33.3 % complete");
  EXPECT_EQ(PolyStatsProgressLine(0, 0).text, "100.0 % complete");
}

TEST_F(PolyStatsPassTest, ConstantYGivesCorrelationOne) {
  const std::string path = Fit({{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}});
  // Four terms: constant 3.5, the rest 0. Five residuals of 0.5 give an SSE of 5 × 0.25 = 1.25,
  // and because every y is equal SST is 0, so the correlation is 1.
  session.PolyCoef = {4, 3.5L, 0, 0, 0};  // off by 0.5 everywhere
  const PolyStats s = Pass(path);
  EXPECT_EQ(s.Correlation, 1);
  EXPECT_EQ(s.MaxError, 0.5L);
  EXPECT_EQ(s.SumSqErr, 1.25L);
}

TEST_F(PolyStatsPassTest, APolynomialWorseThanTheMeanShowsNoCorrelation) {
  // y = 1..4 around their mean 2.5: SST = 5. A constant polynomial c gives
  // SSE = 5 + 4(c − 2.5)².
  const std::string path = Fit(Curve(4, [](long double x) { return x + 1; }));
  struct Case {
    long double c;
    long double correlation;
  };
  // SSE/SST: 1.8 (which the absolute formula would show as sqrt(0.8)), 1,
  // 6 and 17: no better than the mean, so 0.
  for (const Case& k : {Case{1.5L, 0}, Case{2.5L, 0}, Case{0, 0}, Case{6.5L, 0}}) {
    // {1, c} is the one-term polynomial equal to the constant c.
    session.PolyCoef = {1, k.c};
    const PolyStats s = Pass(path);
    EXPECT_NEAR(static_cast<double>(s.Correlation), static_cast<double>(k.correlation), 1e-15) << static_cast<double>(k.c);
  }
}

TEST_F(PolyStatsPassTest, StandardErrorDividesByNMinusTwo) {
  const std::string path = Fit(Curve(6, [](long double x) { return x * x; }));
  // {1, 0} is the zero polynomial, so each residual is x² itself and the largest is 25 at x = 5.
  session.PolyCoef = {1, 0};
  const PolyStats s = Pass(path);
  // Σ x^4 for x = 0..5 = 979.
  EXPECT_EQ(s.SumSqErr, 979);
  // Six pairs less two gives the divisor 4.
  EXPECT_EQ(s.StdError, sqrtl(979.0L / 4));
  EXPECT_EQ(s.MaxError, 25);
}

TEST_F(PolyStatsPassTest, AnUnreadableFileLeavesTheStatisticsAlone) {
  Fit(Curve(5, Cubic));
  // These known values would show any partial update made before the throw.
  session.FitResults[kPolynomialFit].Correlation = 0.75L;
  session.FitResults[kPolynomialFit].MaxError = 3;
  RecordingStatsProgress progress;
  EXPECT_THROW(PolyStatsPass(session, dir_.File("missing.dat"), progress), DataFileError);
  EXPECT_EQ(session.FitResults[kPolynomialFit].Correlation, 0.75L);
  EXPECT_EQ(session.FitResults[kPolynomialFit].MaxError, 3);
}

TEST(PolyStatsPageTest, TextsSitWhereTheViewerDrawsThem) {
  TextPage page = PolyStatsPage();
  page.sections.push_back(PolyStatsDonePrompt());
  // PictureRow renders a single row of the page; the done prompt added after the page's own
  // sections must land on row 20.
  EXPECT_EQ(PictureRow(page, 3), std::string(21, ' ') + "| OBTAINING POLYNOMIAL COEFFICIENTS |");
  EXPECT_EQ(PictureRow(page, 13), std::string(27, ' ') + "|    0% complete        |");
  EXPECT_EQ(PictureRow(page, 20), std::string(31, ' ') + "Press any key ...");
  EXPECT_FALSE(page.cursor_visible);
}

}  // namespace
}  // namespace qx
