/*
 * Tests the fit list text built from a FitSession. It checks the 32-character line per fit, with
 * marks for the best-correlation and best-standard-error fits and "N/A" for unavailable ones. It
 * also checks the equation and note lines for a focused index, and what choosing a line leads to.
 * SetUp makes every fit available and clears both best marks and the solve methods, so each test
 * starts from the same state.
 */
#include "analysis/fit_list.h"

#include <gtest/gtest.h>

#include "fit/fit_results.h"
#include "fit/solve_review.h"

namespace qx {
namespace {

class FitListTest : public ::testing::Test {
 protected:
  qx::FitSession session;  // this test's own fitting results
  void SetUp() override {
    session.FitResults = {};
    // Only an Available value of 1 counts as usable.
    for (FitId f = kFirstFit; f <= kLastFit; ++f) session.FitResults[static_cast<std::size_t>(f)].Available = 1;
    session.BestCorrFit = FitId::None;
    session.BestStdErrFit = FitId::None;
    session.ClearSolveMethods();
  }
};

TEST_F(FitListTest, LinesAreThirtyTwoCharactersWithMarksAndNA) {
  session.BestCorrFit = qx::FitOf(2);
  session.BestStdErrFit = qx::FitOf(2);
  session.FitResults[5].Available = 0;
  session.FitResults[6].Available = 2;  // anything but 1 is unavailable to the list
  session.BestCorrFit = qx::FitOf(2);
  const std::vector<std::string> lines = FitListLines(session);
  ASSERT_EQ(lines.size(), 28u);
  for (const std::string& l : lines) EXPECT_EQ(l.size(), 32u);
  EXPECT_EQ(lines[0], "  Linear                        ");
  // When both bests are the same fit, the two marks fill columns 0 and 1 of that fit's line.
  EXPECT_EQ(lines[1], "R\xE5Quadratic                     ");
  EXPECT_EQ(lines[4], "  Logarithm                N/A  ");
  EXPECT_EQ(lines[5], "  Hyberbolic               N/A  ");
}

TEST_F(FitListTest, MarksGoToTheirOwnFits) {
  session.BestCorrFit = qx::FitOf(20);
  session.BestStdErrFit = qx::FitOf(21);
  // Each mark keeps its own column even when the marks fall on different fits.
  EXPECT_EQ(FitListLine(session, qx::FitOf(20)).substr(0, 2), "R ");
  EXPECT_EQ(FitListLine(session, qx::FitOf(21)).substr(0, 2), " \xE5");
}

TEST_F(FitListTest, NoAvailableFitMarksEveryLine) {
  session.FitResults = {};
  // With every Available value zeroed, "N/A" sits at columns 27 to 29 of every line.
  for (const std::string& l : FitListLines(session)) EXPECT_EQ(l.substr(27, 3), "N/A");
}

TEST_F(FitListTest, EquationLineFollowsTheFocus) {
  EXPECT_EQ(EquationLine(0), "  Y=A+B*X");
  // EquationLine takes a list index, so index 20 is fit 21.
  EXPECT_EQ(EquationLine(20), "  Y=A*EXP(-(X-B)^2/(2*C^2))");  // Gaussian
}

TEST_F(FitListTest, NoteLineSaysHowTheFocusedFitWasAnswered) {
  // FitSolveMethods is indexed by fit number, so [2] is described at list index 1.
  session.FitSolveMethods[2] = SolveMethod::kConditioned;
  session.FitSolveMethods[6] = SolveMethod::kIllConditioned;
  session.FitResults[6].Available = 0;
  // An ill-conditioned method gives a note only when its fit is also unavailable. Fit 9 is still
  // available, so index 8 gives an empty note.
  session.FitSolveMethods[9] = SolveMethod::kIllConditioned;  // the previous polynomial stands
  EXPECT_EQ(FitNoteLine(session, 0), "");
  EXPECT_EQ(FitNoteLine(session, 1), "Centred x: the plain solve lost accuracy");
  EXPECT_EQ(FitNoteLine(session, 5), "N/A: too ill-conditioned for an answer");
  EXPECT_EQ(FitNoteLine(session, 8), "");
  // Index 28 is past the last line, so the note is empty.
  EXPECT_EQ(FitNoteLine(session, 28), "");
  for (int i = 0; i < 28; ++i) EXPECT_LE(FitNoteLine(session, i).size(), static_cast<std::size_t>(kFitNoteWidth));
}

TEST_F(FitListTest, ChoosingALineLeadsWhereItShould) {
  // Fit 3 is list index 2.
  session.FitResults[3].Available = 0;
  EXPECT_EQ(ChooseFit(session, 0), FitChoice::kShowGraph);
  EXPECT_EQ(ChooseFit(session, 2), FitChoice::kUnavailable);
  // The polynomial's line leads to its setup rather than its graph, unless fit 9 is unavailable.
  EXPECT_EQ(ChooseFit(session, 8), FitChoice::kPolynomialSetup);
  session.FitResults[9].Available = 0;
  EXPECT_EQ(ChooseFit(session, 8), FitChoice::kUnavailable);
  // Indexes outside 0..27 on either side are refused.
  EXPECT_EQ(ChooseFit(session, 28), FitChoice::kUnavailable);
  EXPECT_EQ(ChooseFit(session, -1), FitChoice::kUnavailable);
}

}  // namespace
}  // namespace qx
