// The analysis keys on the viewer's text screen: the coefficient, data
// comparison, value and moments panels, the polynomial statistics that C
// and P need first, the report file, and failures shown instead of ending
// the program.

#include "graph/panel_keys.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "fit/fit_results.h"
#include "fit/fit_sums.h"
#include "graph/graph_viewer.h"
#include "graph/key_loop.h"
#include "graph/refined_curve.h"
#include "panel_screen.h"
#include "plot_fixture.h"

namespace graph {
namespace {

using gfx::CharKey;
namespace keys = gfx::keys;
using testing::Lines;
using testing::PanelScreen;
using testing::Shot;

// Each test owns a session whose data range is 1..5 on both axes, a temp directory, a view and a
// panel screen. The panel screen is rebuilt by every Run, so shots() only holds the pages of the
// latest Run.
class Panels : public ::testing::Test {
 protected:
  qx::FitSession session;  // this test's own fitting results
  Panels() {
    session.XMin = 1;
    session.XMax = 5;
    session.YMin = 1;
    session.YMax = 5;
  }
  // Pairs (x, y) written to the fixture's data file.
  void SetData(const std::vector<qx::DataPair>& pairs) {
    data_file = qx::testing::WriteDataFile(dir.File("panel.dat"), pairs);
  }
  // Runs `action` for `fit` with the keys in `groups`; the shots taken at
  // each wait stay in `ps`.
  void Run(void (*action)(ViewerContext&), qx::FitId fit, std::vector<std::vector<gfx::KeyCode>> groups) {
    // Replacing ps drops the previous screen and its shots. The context refers to *ps->screen, so
    // ps must outlive the action.
    ps = std::make_unique<PanelScreen>(std::move(groups));
    ViewerContext ctx{session, *ps->screen, view, fit, data_file};
    action(ctx);
    EXPECT_TRUE(ps->screen->InGraphMode()) << "every panel returns to graphics";
  }
  const std::vector<Shot>& shots() const { return ps->shots; }

  qx::testing::TempDir dir;
  // Tests that never call SetData pass this name on unchanged.
  std::string data_file = "none.dat";
  GraphView view;
  std::unique_ptr<PanelScreen> ps;
};

// Pairs (i, slope*i) for i = 1..n, so Line(5, 1) gives (1,1)..(5,5), whose y has mean 3.
std::vector<qx::DataPair> Line(int n, long double slope) {
  std::vector<qx::DataPair> pairs;
  for (int i = 1; i <= n; ++i) pairs.push_back({static_cast<long double>(i), slope * i});
  return pairs;
}

TEST_F(Panels, CoefficientsShowTheLinesOfTheFitAndItsStatistics) {
  // A coefficient row is the label, 12 blanks, then a mantissa with 17 decimals and a four-digit
  // exponent. A positive value has a blank where the minus sign would go.
  const std::string a = "A: " + std::string(12, ' ') + " 1.50000000000000000E+0000";
  const std::string b = "B: " + std::string(12, ' ') + "-2.25000000000000000E+0000";
  const std::string c3 = "C: " + std::string(12, ' ') + " 5.00000000000000000E-0001";
  struct Case {
    qx::FitId fit;
    std::vector<std::string> lines;  // screen rows 9, 10, 11 from column 17
  };
  // Every case sets A 1.5, B -2.25 and C 0.5. Fit 1 lists A and B, fit 8 only B with its A row
  // blank, and fit 2 adds C on row 11.
  const Case cases[] = {
      {qx::FitOf(1), {a, b, ""}},
      {qx::FitOf(8), {"", b, ""}},
      {qx::FitOf(2), {a, b, c3}},
  };
  for (const Case& c : cases) {
    // SetResults clears the earlier case's results and plants the fixed statistics 0.125, 0.3125
    // and 0.987654321 that rows 22 to 24 must show.
    testing::SetResults(session, c.fit, 1.5L, -2.25L, 0.5L);
    Run(ShowCoefficients, c.fit, {{CharKey('x')}});
    ASSERT_EQ(shots().size(), 1u) << c.fit;
    const Shot& s = shots()[0];
    EXPECT_EQ(s.Row(2, 32).substr(0, 16), " Coefficients : ") << c.fit;
    for (std::size_t i = 0; i < c.lines.size(); ++i)
      EXPECT_EQ(s.Text(9 + static_cast<int>(i), 17), c.lines[i]) << c.fit << " line " << i;
    EXPECT_EQ(s.Text(22, 17), "STANDARD ERROR: 0.125000000000000000");
    EXPECT_EQ(s.Text(23, 18), "MAXIMUM ERROR: 0.312500000000000000");
    EXPECT_EQ(s.Text(24, 8), "CORRELATION COEFFICIENT: 0.987654321000000000");
    for (int row = 22; row <= 24; ++row) EXPECT_EQ(s.Row(row)[30], ':') << row;  // column 30 of the interior
  }
}

TEST_F(Panels, CoefficientsOfAPolynomialOneLinePerCoefficient) {
  // PolyCoef[0] holds the count of coefficients (4), and PolyCoef[1..4] hold 1..4. They are shown
  // from row 5, one letter per row, so A=1 is on row 5, D=4 is on row 8, and row 9 is empty.
  testing::SetResults(session, qx::kPolynomialFit, 0, 0);
  session.PolyCoef[0] = 4;
  for (int i = 1; i <= 4; ++i) session.PolyCoef[static_cast<std::size_t>(i)] = i;
  Run(ShowCoefficients, qx::kPolynomialFit, {{CharKey('x')}});
  const Shot& s = shots().at(0);
  EXPECT_EQ(s.Text(5, 7), "A: " + std::string(12, ' ') + " 1.00000000000000000E+0000");
  EXPECT_EQ(s.Text(8, 7), "D: " + std::string(12, ' ') + " 4.00000000000000000E+0000");
  EXPECT_EQ(s.Text(9, 2), "");
}

TEST_F(Panels, RefinementShowsItsPageAndSwitchesTheCurve) {
  std::vector<qx::DataPair> pairs;
  // y = 2x² alternately raised and lowered by 0.5 for x = 1..6, so a refinement starting from A
  // 1.8 and B 2.1 has nearby data to converge on.
  for (int i = 1; i <= 6; ++i) pairs.push_back({static_cast<long double>(i), 2 * i * i + (i % 2 ? 0.5L : -0.5L)});
  SetData(pairs);
  testing::SetResults(session, qx::FitOf(3), 1.8L, 2.1L);  // a power curve near the data, as the classic run gives
  Run(ShowRefinement, qx::FitOf(3), {{CharKey('x')}});
  ASSERT_TRUE(view.Refined);
  EXPECT_EQ(shots().at(0).Text(5, 3).rfind("converged in ", 0), 0u) << shots().at(0).Text(5, 3);
  EXPECT_EQ(shots().at(0).Text(7, 3).rfind("A : ", 0), 0u);
  EXPECT_NE(shots().at(0).Text(7, 3).find(" +/- "), std::string::npos);
  EXPECT_EQ(shots().at(0).Text(24, 3).rfind("THE PLOT NOW SHOWS THE REFINED CURVE", 0), 0u);
  EXPECT_TRUE(view.ShowRefined);
  {
    // While the scope lives, CurrentFit carries the refined coefficients; leaving the block puts
    // the classic A of 1.8 back.
    session.CurrentFit = {1.8L, 2.1L, 0};
    const RefinedCurveScope curve(session, view, qx::FitId::Power);
    EXPECT_EQ(session.CurrentFit.A, view.Refined->coef[0]);
    EXPECT_EQ(session.CurrentFit.B, view.Refined->coef[1]);
  }
  EXPECT_EQ(session.CurrentFit.A, 1.8L);

  // F again: the same refinement, the classic curve back.
  const qx::RefinedFit* made = view.Refined.get();
  Run(ShowRefinement, qx::FitOf(3), {{CharKey('x')}});
  EXPECT_EQ(view.Refined.get(), made);
  EXPECT_FALSE(view.ShowRefined);
  EXPECT_EQ(shots().at(0).Text(24, 3).rfind("THE PLOT NOW SHOWS THE CLASSIC CURVE", 0), 0u);

  // An unavailable fit: the reason, and the classic curve stays.
  GraphView fresh;
  // A fresh view forgets the refinement, and with Available 0 the panel must give the reason
  // instead of refining.
  view = fresh;
  session.FitResults[3].Available = 0;
  Run(ShowRefinement, qx::FitOf(3), {{CharKey('x')}});
  EXPECT_EQ(shots().at(0).Text(5, 3), "not applicable: the fit is unavailable in the classic run");
  EXPECT_FALSE(view.ShowRefined);
}

TEST_F(Panels, DataComparisonScrollsWithinThePairs) {
  testing::SetResults(session, qx::FitOf(1), 0, 2);
  struct Case {
    const char* name;
    int pairs;
    std::vector<gfx::KeyCode> keys;
    std::vector<int> first_x;  // the x of the top row at each wait
  };
  // A page holds 16 rows from row 5, with PgDn and PgUp moving 15 and the top clamped at
  // pairs-16+1. For 40 pairs, PgDn goes 1→16, the next PgDn is held at 25 instead of 31, PgUp
  // gives 10 and Up gives 9. Each shot shows the state before its key is read.
  const Case cases[] = {
      {"forty pairs, PgDn clamps", 40, {keys::PgDn, keys::PgDn, keys::PgUp, keys::Up, keys::Enter}, {1, 16, 25, 10, 9}},
      {"down and up by one", 40, {keys::Down, keys::Down, keys::Up, CharKey('x'), keys::Esc}, {1, 2, 3, 2, 2}},
      {"ten pairs do not scroll", 10, {keys::PgDn, keys::Down, keys::Esc}, {1, 1, 1}},
      {"up at the top stays", 40, {keys::Up, keys::PgUp, keys::Esc}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SetData(Line(c.pairs, 2));
    Run(ShowDataComparison, qx::FitOf(1), testing::TestScreen::Typed(c.keys));
    ASSERT_EQ(shots().size(), c.first_x.size()) << c.name;
    for (std::size_t i = 0; i < shots().size(); ++i) {
      const Shot& s = shots()[i];
      const std::string x = std::to_string(c.first_x[i]);
      // The top row's x is printed from column 4 with its decimal point, e.g. "16.".
      EXPECT_EQ(s.Row(5, 4).substr(0, x.size() + 1), x + ".") << c.name << " wait " << i << ": " << s.Row(5);
    }
    const Shot& s = shots().front();
    EXPECT_EQ(s.Row(2, 14).substr(0, 1), "X");
    EXPECT_EQ(s.Row(2, 64).substr(0, 2), "Y'");
    EXPECT_EQ(s.Text(23, 2).substr(0, 35), "STANDARD ERROR:0.125000000000000000");
    // Row 4+rows_shown holds the last pair shown; with fewer than 16 pairs, the row after it must
    // be blank.
    const int rows_shown = std::min(c.pairs, 16);
    EXPECT_NE(s.Text(4 + rows_shown, 3), "") << c.name;
    if (rows_shown < 16) {
      EXPECT_EQ(s.Text(5 + rows_shown, 3), "") << c.name;  // empty below the last pair
    }
  }
}

TEST_F(Panels, DataComparisonRowHoldsXYAndTheFittedY) {
  // The fitted y is 0.5 + 2*3 = 6.5 for x 3, shown in the third column beside x 3 and y 7.
  testing::SetResults(session, qx::FitOf(1), 0.5L, 2);
  SetData({{3, 7}});
  Run(ShowDataComparison, qx::FitOf(1), {{keys::Esc}});
  const Shot& s = shots().at(0);
  EXPECT_EQ(s.Row(5, 4).substr(0, 2), "3.");
  EXPECT_EQ(s.Row(5, 28).substr(0, 2), "7.");
  EXPECT_EQ(s.Row(5, 53).substr(0, 3), "6.5");
}

// The value calculator's result rows: screen rows 11 and 12, from column 10.
struct ValueShown {
  std::string fixed, scientific;
};

ValueShown ResultOf(const Shot& s) { return {s.Text(11, 10), s.Text(12, 10)}; }

TEST_F(Panels, ValueCalculatorAnswersUntilAnEmptyLine) {
  const std::string undefined = "     Y =  Infinite Or Undefined Result";
  struct Case {
    const char* name;
    qx::FitId fit;
    std::string input;
    ValueShown shown;
  };
  // With A 1 and B 2, fit 1 gives 1+2*3 = 7 for "3", and letters read as 0 give 1. Fit 5 has no
  // value for x ≤ 0, and fit 6 has none at x 0 but gives 1+2/1 = 3 at x 1. An undefined result
  // leaves the fixed row empty and puts the message on the scientific row.
  const Case cases[] = {
      {"linear", qx::FitOf(1), "3", {"     Y =         7.000000000000000000", "     Y =    7.00000000000000000E+0000"}},
      {"letters count as 0",
       qx::FitOf(1),
       "abc",
       {"     Y =         1.000000000000000000", "     Y =    1.00000000000000000E+0000"}},
      {"x <= 0 for a logarithm", qx::FitOf(5), "-1", {"", undefined}},
      {"x = 0 for a logarithm", qx::FitOf(5), "0", {"", undefined}},
      {"at the pole of A+B/X", qx::FitOf(6), "0", {"", undefined}},
      {"beside the pole", qx::FitOf(6), "1", {"     Y =         3.000000000000000000", "     Y =    3.00000000000000000E+0000"}},
  };
  for (const Case& c : cases) {
    testing::SetResults(session, c.fit, 1, 2);
    // The line, a key to see the result, then an empty line to leave.
    auto groups = Lines({c.input});
    groups.push_back({CharKey('x')});
    groups.push_back({keys::Enter});
    Run(RunValueCalculator, c.fit, groups);
    // A wait per typed key, the result, the empty line.
    ASSERT_EQ(shots().size(), c.input.size() + 3) << c.name;
    const Shot& page = shots().front();
    EXPECT_EQ(page.Text(2, 35), std::string(qx::FitName(c.fit))) << c.name;
    EXPECT_EQ(page.Row(10, 10).substr(0, 16), "ENTER X VALUE : ") << c.name;
    // For input "3" there are four shots, and index 2 is the one after the line's Enter. There the
    // result is shown and the typed text is echoed from column 26 of row 10.
    const Shot& result = shots()[c.input.size() + 1];
    EXPECT_EQ(result.Row(10, 26).substr(0, c.input.size()), c.input) << c.name;
    EXPECT_EQ(ResultOf(result).fixed, c.shown.fixed) << c.name;
    EXPECT_EQ(ResultOf(result).scientific, c.shown.scientific) << c.name;
    // Each value starts again on a fresh page.
    EXPECT_EQ(shots().back().Text(12, 10), "") << c.name;
  }
}

TEST_F(Panels, ValueCalculatorTakesSeveralValuesInARow) {
  testing::SetResults(session, qx::FitOf(6), 1, 2);
  auto groups = Lines({"0"});
  groups.push_back({CharKey('x')});
  for (const auto& g : Lines({"2"})) groups.push_back(g);
  groups.push_back({CharKey('x')});
  groups.push_back({keys::Enter});
  Run(RunValueCalculator, qx::FitOf(6), groups);
  // Each value takes a wait per character, one for its Enter and one for the key after the result;
  // one more wait reads the final Enter. This gives 7 shots, with the results at 2 and 5: A+B/X is
  // undefined at 0 and is 1+2/2 = 2 at 2.
  ASSERT_EQ(shots().size(), 7u);
  EXPECT_EQ(ResultOf(shots()[2]).scientific, "     Y =  Infinite Or Undefined Result");
  EXPECT_EQ(ResultOf(shots()[5]).scientific, "     Y =    2.00000000000000000E+0000");
}

TEST_F(Panels, MomentsOfOneToFive) {
  testing::SetResults(session, qx::FitOf(1), 0, 1);
  SetData(Line(5, 1));
  Run(ShowMoments, qx::FitOf(1), {{CharKey('x')}});
  ASSERT_EQ(shots().size(), 1u);
  const Shot& s = shots()[0];
  EXPECT_EQ(s.Row(2, 2).substr(0, 15), "Calculating....");
  // For y = 1..5 the mean is 3, and the variance is 10/4 = 2.5 over n-1, with square root
  // 1.58113883008419. The mean absolute deviation is (2+1+0+1+2)/5 = 1.2 and the skew is 0. The
  // kurtosis is 6.8/2.5² − 3 = −1.912, where 6.8 is the mean fourth deviation. The fit A 0, B 1
  // makes y' equal y, so both rows match.
  const std::pair<int, std::string> rows[] = {
      {5, " Mean of y  : 3.00000000000000E+0000"},
      {6, " Mean of y' : 3.00000000000000E+0000"},
      {7, " Variance of y  : 2.50000000000000E+0000"},
      {9, " Standard Deviation of y  : 1.58113883008419E+0000"},
      {11, " Mean absolute deviation of y  : 1.20000000000000E+0000"},
      {13, " Skew of y  : 0.00000000000000E+0000"},
      {15, " Kurt of y  :-1.91200000000000E+0000"},
      {16, " Kurt of y' :-1.91200000000000E+0000"},
  };
  for (const auto& [row, text] : rows) {
    std::string shown = s.Row(row, 2);
    // The value stands right behind its label, right-aligned in 23.
    const std::size_t colon = shown.find(':');
    ASSERT_NE(colon, std::string::npos) << row;
    std::string value = shown.substr(colon + 1, 23);
    while (!value.empty() && value.front() == ' ') value.erase(0, 1);
    const std::string expected_value = text.substr(text.find(':') + 1);
    EXPECT_EQ(shown.substr(0, colon + 1), text.substr(0, colon + 1)) << row;
    // A positive expected value carries one blank after its colon that the right-aligned field
    // does not keep, so it is dropped before comparing.
    EXPECT_EQ(value, expected_value.front() == ' ' ? expected_value.substr(1) : expected_value) << row;
  }
}

TEST_F(Panels, PolynomialStatisticsPageCountsToAHundredAndSetsTheFlag) {
  testing::SetResults(session, qx::kPolynomialFit, 0, 0);
  session.PolyCoef = {};
  session.PolyCoef[0] = 4;
  const long double coef[] = {1, 2, 3, 4};
  std::vector<qx::DataPair> pairs;
  session.LastRunSums = {};
  // The data lie exactly on 1+2x+3x²+4x³ for x = 1..10, and the sums of y and y² are accumulated
  // as the last run would have left them. An exact fit must then give correlation 1 and a standard
  // error near zero.
  for (int i = 1; i <= 10; ++i) {
    const long double x = i;
    const long double y = 1 + 2 * x + 3 * x * x + 4 * x * x * x;
    pairs.push_back({x, y});
    session.LastRunSums.y += y;
    session.LastRunSums.yy += y * y;
  }
  for (int i = 0; i < 4; ++i) session.PolyCoef[static_cast<std::size_t>(i + 1)] = coef[i];
  SetData(pairs);
  // The planted 99 shows that the page recomputes the standard error.
  session.FitResults[qx::kPolynomialFit].StdError = 99;
  Run(ObtainPolyStats, qx::kPolynomialFit, {{CharKey('x')}});
  EXPECT_TRUE(view.PolyStatsReady);
  ASSERT_EQ(shots().size(), 1u);
  const Shot& s = shots()[0];
  EXPECT_EQ(s.Row(3, 24).substr(0, 33), "OBTAINING POLYNOMIAL COEFFICIENTS");
  EXPECT_EQ(s.Text(13, 33).substr(0, 16), "100.0 % complete");
  EXPECT_EQ(s.Row(20, 32).substr(0, 18), "Press any key ... ");
  EXPECT_EQ(session.FitResults[qx::kPolynomialFit].Correlation, 1);
  EXPECT_LT(session.FitResults[qx::kPolynomialFit].StdError, 1e-12L);
}

TEST_F(Panels, PolynomialStatisticsOnceAndBeforeWhicheverOfCAndPComesFirst) {
  // Fit 9 through the key loop with the default actions: the statistics
  // page comes before the coefficients, and not again for the report.
  testing::SetResults(session, qx::kPolynomialFit, 0, 0);
  session.PolyCoef[0] = 4;
  session.PolyCoef[1] = 1;
  SetData(Line(5, 1));
  session.LastRunSums = {};
  // The report file is written to the working directory, so the test switches to the temp
  // directory and switches back after the viewer returns.
  const std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  ps = std::make_unique<PanelScreen>(
      testing::TestScreen::Typed({CharKey('c'), CharKey('x'), CharKey('x'), CharKey('p'), keys::Esc}));
  ViewerContext ctx{session, *ps->screen, view, qx::kPolynomialFit, data_file};
  RunViewer(ctx, DefaultViewerHooks());
  std::filesystem::current_path(cwd);
  // The shots are graphics before c, the statistics page, then the coefficients page. After those
  // come graphics before p and graphics before Esc, since P needs no statistics page once
  // PolyStatsReady is set.
  ASSERT_EQ(shots().size(), 5u);
  EXPECT_TRUE(shots()[0].graphics);
  EXPECT_TRUE(shots()[1].Shows("OBTAINING POLYNOMIAL COEFFICIENTS"));
  EXPECT_TRUE(shots()[2].Shows(" Coefficients : "));
  EXPECT_TRUE(shots()[3].graphics);
  EXPECT_TRUE(shots()[4].graphics);  // P wrote its file without a page
  EXPECT_TRUE(std::filesystem::exists(dir.File("1.PRN")));
}

TEST_F(Panels, EveryShowGraphGetsThePanelKeys) {
  testing::SetResults(session, qx::FitOf(1), 0, 1);
  SetData(Line(5, 1));
  auto backend =
      std::make_unique<testing::GroupBackend>(testing::TestScreen::Typed({CharKey('m'), CharKey('x'), keys::Esc}), nullptr);
  testing::GroupBackend* b = backend.get();
  GraphicsSystem system(testing::TestFonts(), std::move(backend));
  gfx::Screen* screen = system.OpenScreen().value();
  std::vector<bool> moments_shown;
  // Each wait records whether the text screen shows "Calculating" on row 2. The keys m, x and Esc
  // should give graphics, the moments page and graphics again.
  b->at_wait = [&] {
    moments_shown.push_back(!screen->InGraphMode() &&
                            screen->Text().RowText(2).find("Calculating") != std::string::npos);
  };
  ViewerOptions options;  // as the shell passes them: nothing but defaults
  // Points the viewer's configuration directory into the test's temp directory.
  options.config_dir = dir.path().string() + "/";
  EXPECT_TRUE(ShowGraph(system, session, qx::FitOf(1), data_file, options).ok());
  EXPECT_EQ(moments_shown, (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace graph
