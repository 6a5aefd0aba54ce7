/*
 * Checks the logic that runs before a polynomial fit: the largest order offered for a pair count,
 * the prompt text, how a typed order is parsed, and which method an order goes to. RunPolySetup is
 * then driven through a scripted interface that records every request it receives. Each test can
 * therefore check both what happened to session.PolyCoef and exactly which questions, errors and
 * wait windows a run produced.
 */
#include "analysis/poly_setup.h"

#include <gtest/gtest.h>

#include "analysis_fixture.h"

namespace qx {
namespace {

using testing::AnalysisTest;

TEST(PolyOrderDialogTest, LabelEndsInMaxOrderPlusOne) {
  struct Case {
    std::int32_t pairs;
    int max_order;
    const char* label;
  };
  // MaxOrder is the pair count capped at 19, so 25 and 100000 pairs both give 19; the label's
  // upper bound is that value plus one.
  for (const Case& c : {Case{25, 19, "Enter Order of Fit : 3 < x < 20"}, Case{19, 19, "Enter Order of Fit : 3 < x < 20"},
                        Case{7, 7, "Enter Order of Fit : 3 < x < 8"}, Case{100000, 19, "Enter Order of Fit : 3 < x < 20"}}) {
    EXPECT_EQ(MaxOrder(c.pairs), c.max_order) << c.pairs;
    EXPECT_EQ(OrderLabel(MaxOrder(c.pairs)), c.label) << c.pairs;
  }
}

TEST(PolyOrderDialogTest, OnlyDigitsAreAnOrder) {
  EXPECT_EQ(ParseOrder("7"), 7);
  EXPECT_EQ(ParseOrder("  12"), 12);
  EXPECT_EQ(ParseOrder("00005"), 5);
  // Leading blanks and leading zeros are accepted. Empty or blank text, any trailing character, a
  // sign, a decimal point and an order as large as 99999 are all rejected.
  for (const char* bad : {"", "   ", "4a", "-5", "4 ", "1.5", "99999"}) EXPECT_EQ(ParseOrder(bad), std::nullopt) << bad;
}

TEST(PolyOrderDialogTest, MethodIsAskedOnlyForAsManyCoefficientsAsPairs) {
  // RouteForOrder takes the order and the pair count: the user is asked for a method only when the
  // two are equal, and fewer terms than pairs go to the matrix fit.
  EXPECT_EQ(RouteForOrder(7, 7), PolyRoute::kAskMethod);
  EXPECT_EQ(RouteForOrder(5, 7), PolyRoute::kMatrix);
  EXPECT_EQ(RouteForOrder(19, 25), PolyRoute::kMatrix);
  // Orders above 10 run with a wait window open.
  EXPECT_TRUE(NeedsWaitWindow(11));
  EXPECT_FALSE(NeedsWaitWindow(10));
}

// Plays the shell's part with scripted answers and records what it was asked.
class ScriptedUi : public PolySetupUi {
 public:
  // Each call appends a line naming the request and its arguments, then returns the scripted
  // answer.
  std::optional<std::string> AskOrder(const std::string& label, int max_order) override {
    asked.push_back("order " + label + " " + std::to_string(max_order));
    return order;
  }
  PolyMethod AskMethod() override {
    asked.emplace_back("method");
    return method;
  }
  void ShowError(const std::string& message) override { asked.push_back("error " + message); }
  void OpenWaitWindow(const std::string& a, const std::string& b) override { asked.push_back("open " + a + "/" + b); }
  void CloseWaitWindow() override { asked.emplace_back("close"); }

  std::optional<std::string> order;
  PolyMethod method = PolyMethod::kMatrix;
  std::vector<std::string> asked;
};

class PolySetupTest : public AnalysisTest {
 protected:
  // Sets the scripted answers and clears the record, so asked holds only this run's requests.
  bool Run(const std::optional<std::string>& order, PolyMethod method = PolyMethod::kMatrix) {
    ui.order = order;
    ui.method = method;
    ui.asked.clear();
    return RunPolySetup(session, ui, path);
  }
  // A cubic plus the integer part of x modulo 3, so the pairs are not exactly a polynomial.
  static long double Wave(long double x) { return x * x * x - 4 * x + (static_cast<int>(x) % 3); }
  ScriptedUi ui;
  std::string path;
};

TEST_F(PolySetupTest, CancelAndNonNumbersReturnToTheListUnchanged) {
  path = Fit(Curve(7, Wave));
  session.PolyCoef = {1, 42};
  EXPECT_FALSE(Run(std::nullopt));
  EXPECT_FALSE(Run("x"));
  EXPECT_FALSE(Run("3"));   // below the range a dialog without its check would let through
  EXPECT_FALSE(Run("8"));   // above MaxOrder
  EXPECT_EQ(session.PolyCoef[1], 42);
  // Only the last run's single order prompt is recorded, with max_order 7 for 7 pairs: an
  // unreadable or out-of-range order ends the run without any error message.
  EXPECT_EQ(ui.asked, (std::vector<std::string>{"order Enter Order of Fit : 3 < x < 8 7"}));
}

TEST_F(PolySetupTest, FewerCoefficientsThanPairsFitByMatrixWithoutAsking) {
  path = Fit(Curve(7, Wave));
  // Five terms from seven pairs go straight to the matrix fit, so the order prompt is the only
  // request.
  EXPECT_TRUE(Run("5"));
  EXPECT_EQ(session.PolyCoef[0], 5);
  EXPECT_EQ(ui.asked.size(), 1u);
}

TEST_F(PolySetupTest, AsManyCoefficientsAsPairsAsksForTheMethod) {
  path = Fit(Curve(7, Wave));
  EXPECT_TRUE(Run("7", PolyMethod::kNewton));
  EXPECT_EQ(ui.asked.back(), "method");
  // The divided-difference fit may keep fewer terms than asked for (see the Newton tests), while
  // the matrix fit keeps all seven.
  EXPECT_LE(session.PolyCoef[0], 7);
  EXPECT_TRUE(Run("7", PolyMethod::kMatrix));
  EXPECT_EQ(session.PolyCoef[0], 7);
}

TEST_F(PolySetupTest, NewtonRefusesRepeatedX) {
  path = Fit({{1, 1}, {2, 5}, {2, 3}, {5, 4}, {6, 2}});
  session.PolyCoef = {1, 42};
  EXPECT_FALSE(Run("5", PolyMethod::kNewton));
  EXPECT_EQ(ui.asked.back(), "error Divided Difference cannot have repeated x values");
  EXPECT_EQ(session.PolyCoef[1], 42);
}

TEST_F(PolySetupTest, TooFewDistinctXIsReportedAndKeepsThePolynomial) {
  // Seven pairs but only three distinct x values, too few for five coefficients.
  path = Fit({{1, 1}, {1, 2}, {2, 3}, {2, 5}, {3, 4}, {3, 6}, {1, 9}});
  session.PolyCoef = {1, 42};
  EXPECT_FALSE(Run("5"));
  EXPECT_EQ(ui.asked.back(), std::string("error ") + kTooFewXMessage);
  EXPECT_EQ(session.PolyCoef[1], 42);
}

TEST_F(PolySetupTest, LongFitsRunInsideTheWaitWindow) {
  std::vector<DataPair> pairs;
  // Thirty pairs allow the capped maximum order of 19.
  for (int i = 0; i < 30; ++i) pairs.push_back({i / 10.0L, static_cast<long double>((i * 7) % 5)});
  path = Fit(pairs);
  EXPECT_TRUE(Run("11"));
  // Order 11 opens the wait window before the fit and closes it afterwards; order 10 asks only for
  // the order.
  EXPECT_EQ(ui.asked, (std::vector<std::string>{"order Enter Order of Fit : 3 < x < 20 19", "open Please/wait", "close"}));
  EXPECT_TRUE(Run("10"));
  EXPECT_EQ(ui.asked.size(), 1u);
}

}  // namespace
}  // namespace qx
