// The coefficient and data comparison panels, checked on the picture of the
// screen they describe.

#include <gtest/gtest.h>

#include "analysis_fixture.h"
#include "data/data_file.h"
#include "analysis/coefficient_panel.h"
#include "analysis/data_comparison.h"
#include "analysis/report_file.h"

namespace qx {
namespace {

using testing::AnalysisTest;
using testing::Picture;

class CoefficientPanelTest : public AnalysisTest {
 protected:
  // Fits 8, 1 and 2 get coefficients. Their 0.5, 0.25 and 2E21 reappear below as correlation,
  // standard error and maximum error.
  void SetUp() override {
    AnalysisTest::SetUp();
    session.FitResults = {};
    session.FitResults[8] = {5, 4, 0, 0.5L, 0.25L, 2E21L, 0, 1};
    session.FitResults[1] = {1, 2, 0, 0.5L, 0.25L, 0, 0, 1};
    session.FitResults[2] = {1, 2, 3, 0.5L, 0.25L, 0, 0, 1};
  }
};

// `length` characters of the page's picture from screen column `column` of
// screen row `row` (both 1-based, as the viewer counts them).
std::string At(const TextPage& page, int row, int column, std::size_t length) {
  // Turns the 1-based row and column into picture indices.
  return Picture(page)[static_cast<std::size_t>(row - 1)].substr(static_cast<std::size_t>(column - 1), length);
}

TEST_F(CoefficientPanelTest, FixedFitsShowTheirCoefficientLines) {
  const TextPage root = CoefficientPanel(session, qx::FitOf(8));
  EXPECT_EQ(At(root, 2, 32, 16), " Coefficients : ");
  // Body frame (1,4)-(79,25): interior (16, 5) is screen column 17, row 9.
  EXPECT_EQ(At(root, 9, 17, 30), std::string(30, ' '));  // no A line for the root fit
  // A coefficient line is its label, twelve blanks, then a signed exponent-form value.
  EXPECT_EQ(At(root, 10, 17, 41), "B: " + std::string(12, ' ') + " 4.00000000000000000E+0000");
  // Fit 1 has A and B lines but no C line. Fit 2 adds C.
  EXPECT_EQ(At(CoefficientPanel(session, qx::FitOf(1)), 9, 17, 3), "A: ");
  EXPECT_EQ(At(CoefficientPanel(session, qx::FitOf(1)), 11, 17, 3), "   ");
  EXPECT_EQ(At(CoefficientPanel(session, qx::FitOf(2)), 11, 17, 3), "C: ");
  // Every text of the body section is white.
  for (const PlacedText& t : root.sections[1].texts) EXPECT_EQ(t.colour, text_colour::kWhite);
}

TEST_F(CoefficientPanelTest, AWellConditionedAnswerSaysSoAndAClassicOneDoesNot) {
  // An exact parabola over x = 1000 + t/8: the classic solve loses it.
  std::vector<DataPair> pairs;
  // y = 1 + (x−1000)², sampled at x = 1000 + i/8, so a solve on the raw x values loses accuracy
  // and the centred one answers.
  for (int i = 0; i <= 8; ++i) pairs.push_back({1000 + i / 8.0L, 1 + (i * i) / 64.0L});
  Fit(pairs);
  const std::string note = "solved with centred x: the plain solve lost accuracy";
  EXPECT_EQ(At(CoefficientPanel(session, qx::FitOf(2)), 21, 8, note.size()), note);
  // The report header carries the same note as its own line between CR-LF pairs.
  EXPECT_NE(ReportHeader(session, qx::FitOf(2)).find("\r\nNOTE: " + note + "\r\n"), std::string::npos);
  Fit(Curve(9, [](long double x) { return 1 + x * x; }));
  // Fitting a parabola at x = 0..8 in the same session blanks the note again at the same place.
  EXPECT_EQ(At(CoefficientPanel(session, qx::FitOf(2)), 21, 8, note.size()), std::string(note.size(), ' '));
  EXPECT_EQ(ReportHeader(session, qx::FitOf(2)).find("NOTE"), std::string::npos);
}

TEST_F(CoefficientPanelTest, StatisticColonsLineUp) {
  const TextPage page = CoefficientPanel(session, qx::FitOf(8));
  // The labels are right-aligned so that every colon falls at screen column 31. Fixed values
  // follow with a single blank, while exponent-form values keep an extra blank for the sign.
  EXPECT_EQ(At(page, 22, 17, 36), "STANDARD ERROR: 0.250000000000000000");
  EXPECT_EQ(At(page, 23, 18, 38), "MAXIMUM ERROR:  2.00000000000000E+0021");
  EXPECT_EQ(At(page, 24, 8, 45), "CORRELATION COEFFICIENT: 0.500000000000000000");
  // Interior column 30 is screen column 31.
  for (int row : {22, 23, 24}) EXPECT_EQ(At(page, row, 31, 1), ":") << row;
}

TEST_F(CoefficientPanelTest, PolynomialShowsOneLinePerCoefficient) {
  // PolyCoef[0] is the coefficient count (4), and A to D follow. A count of 4 leaves line E blank.
  session.PolyCoef = {4, 1, -2, 3, 4};
  session.FitResults[9].Available = 1;
  const TextPage page = CoefficientPanel(session, qx::FitOf(9));
  // (6, i) is screen column 7, row 4 + i.
  EXPECT_EQ(At(page, 5, 7, 41), "A: " + std::string(12, ' ') + " 1.00000000000000000E+0000");
  EXPECT_EQ(At(page, 6, 7, 41), "B: " + std::string(12, ' ') + "-2.00000000000000000E+0000");
  EXPECT_EQ(At(page, 8, 7, 3), "D: ");
  EXPECT_EQ(At(page, 9, 7, 3), "   ");
}

TEST_F(CoefficientPanelTest, StatisticsOverwriteTheLongestPolynomialsLastLines) {
  // A count of 20 runs A to T down to row 24, onto the statistic rows.
  session.PolyCoef.fill(1);
  session.PolyCoef[0] = 20;
  const TextPage page = CoefficientPanel(session, qx::FitOf(9));
  EXPECT_EQ(At(page, 21, 7, 3), "Q: ");  // line 17 intact
  EXPECT_EQ(At(page, 22, 7, 3), "R: ");  // line 18 kept left of the statistic
  EXPECT_EQ(At(page, 22, 17, 15), "STANDARD ERROR:");
  // CORRELATION starts at column 8, so only T's first character survives.
  EXPECT_EQ(At(page, 24, 7, 1), "T");    // line 20 cut from column 7 on
  EXPECT_EQ(At(page, 24, 8, 12), "CORRELATION ");
}

class DataComparisonTest : public AnalysisTest {
 protected:
  // The pairs are (i, 2i) for i = 1..count.
  std::string Pairs(int count) {
    std::vector<DataPair> pairs;
    for (int i = 1; i <= count; ++i) pairs.push_back({static_cast<long double>(i), 2.0L * i});
    return Write(pairs);
  }
  // The first cell of the first row is the x value, which equals the pair's 1-based position.
  static std::int32_t FirstPairShown(DataComparison& panel) {
    const std::vector<PlacedText> rows = panel.Rows();
    return static_cast<std::int32_t>(std::stold(rows.front().text));
  }
};

TEST_F(DataComparisonTest, TenPairsFitOnOnePage) {
  // Three cells per pair give 30 rows, and with nothing to scroll Top stays 0. Press returns true
  // for keys the panel handles.
  DataComparison panel(session, Pairs(10), FitOf(1));
  EXPECT_EQ(panel.Rows().size(), 30u);
  EXPECT_TRUE(panel.Press(ComparisonKey::kPageDown));
  EXPECT_EQ(panel.Top(), 0);
  EXPECT_TRUE(panel.Press(ComparisonKey::kDown));
  EXPECT_EQ(panel.Top(), 0);
}

TEST_F(DataComparisonTest, ScrollingStopsAtBothEnds) {
  // 48 rows means 16 pairs on a page, so Top runs from 0 to 40−16 = 24.
  DataComparison panel(session, Pairs(40), FitOf(1));
  EXPECT_EQ(panel.Rows().size(), 48u);
  struct Step {
    ComparisonKey key;
    std::int32_t top;
  };
  // A page moves 15 pairs and is clamped: 0, then 15, then 24, and back to 8 and then 0. kOther is
  // handled and leaves Top unchanged.
  for (const Step& s : {Step{ComparisonKey::kPageDown, 15}, Step{ComparisonKey::kPageDown, 24},
                        Step{ComparisonKey::kDown, 24}, Step{ComparisonKey::kUp, 23}, Step{ComparisonKey::kPageUp, 8},
                        Step{ComparisonKey::kPageUp, 0}, Step{ComparisonKey::kUp, 0}, Step{ComparisonKey::kOther, 0}}) {
    EXPECT_TRUE(panel.Press(s.key));
    EXPECT_EQ(panel.Top(), s.top);
  }
  panel.Press(ComparisonKey::kPageDown);
  // Top is the 0-based index of the first pair shown.
  EXPECT_EQ(FirstPairShown(panel), 16);  // pairs 16..31
  panel.Press(ComparisonKey::kPageDown);
  EXPECT_EQ(FirstPairShown(panel), 25);  // pairs 25..40
  // Esc and Enter return false, leaving the panel.
  EXPECT_FALSE(panel.Press(ComparisonKey::kEsc));
  EXPECT_FALSE(panel.Press(ComparisonKey::kEnter));
}

TEST_F(DataComparisonTest, RowsUseTheLoadedCoefficients) {
  // For pair (1,2), y' = 1 + 3·1 = 4.
  session.CurrentFit = {1, 3, 0};  // y' = 1 + 3x
  DataComparison panel(session, Pairs(3), FitOf(1));
  const std::vector<PlacedText> rows = panel.Rows();
  ASSERT_EQ(rows.size(), 9u);
  // The x, y and y' cells sit at columns 2, 26 and 51, on the row of the pair's 1-based position.
  EXPECT_EQ(rows[0], (PlacedText{2, 1, "1.000000000000000000   ", text_colour::kWhite}));
  EXPECT_EQ(rows[1], (PlacedText{26, 1, "2.000000000000000000   ", text_colour::kWhite}));
  EXPECT_EQ(rows[2], (PlacedText{51, 1, "4.000000000000000000   ", text_colour::kWhite}));
  EXPECT_EQ(rows[8].row, 3);
}

TEST_F(DataComparisonTest, CellsWipeWhatALongerTextLeft) {
  // 0.05 and 5E20 take exponent form, while −7.5 is fixed with 18 decimals. Trailing blanks
  // overwrite a longer earlier cell, with less padding in the fitted column.
  EXPECT_EQ(ComparisonCell(0.05L, ComparisonColumn::kX), " 5.00000000000000E-0002        ");
  EXPECT_EQ(ComparisonCell(0.05L, ComparisonColumn::kY), " 5.00000000000000E-0002        ");
  EXPECT_EQ(ComparisonCell(0.05L, ComparisonColumn::kFitted), " 5.00000000000000E-0002  ");
  EXPECT_EQ(ComparisonCell(-7.5L, ComparisonColumn::kFitted), "-7.500000000000000000   ");
  EXPECT_EQ(ComparisonCell(5E20L, ComparisonColumn::kX), " 5.00000000000000E+0020        ");
}

TEST_F(DataComparisonTest, PageShowsHeadingsAndStatistics) {
  session.FitResults[1] = {1, 2, 0, 0.5L, 0.25L, 2E21L, 0, 1};
  const TextPage page = DataComparisonPage(session, qx::FitOf(1));
  EXPECT_EQ(At(page, 2, 14, 1), "X");
  EXPECT_EQ(At(page, 2, 39, 1), "Y");
  EXPECT_EQ(At(page, 2, 64, 2), "Y'");
  // A fixed value follows its colon without a blank.
  EXPECT_EQ(At(page, 23, 2, 36), "STANDARD ERROR:0.250000000000000000 ");
  EXPECT_EQ(At(page, 23, 41, 37), "MAXIMUM ERROR: 2.00000000000000E+0021");
  EXPECT_EQ(page.sections[1].texts[1].colour, text_colour::kWhite);
  // The second text of the statistics section is white and the third is yellow.
  EXPECT_EQ(page.sections[1].texts[2].colour, text_colour::kYellow);
  EXPECT_EQ(*page.sections.back().frame, (TextFrame{2, 4, 79, 21}));
}

TEST_F(DataComparisonTest, AMissingFileIsAnError) {
  // The constructor reads the file, so a missing file throws before any panel exists.
  EXPECT_THROW(DataComparison(session, dir_.File("missing.dat"), FitOf(1)), DataFileError);
}

}  // namespace
}  // namespace qx
