/*
 * Checks how typed numbers are read and how the one-value calculator turns an x into a y or into
 * "undefined" (std::nullopt). Undefined comes from three sources: an x outside a checked fit's
 * domain, an x on one of the caller's poles, or a floating-point exception while evaluating. The
 * last part checks the text the calculator shows. CalculateValue reads its coefficients from
 * session.CurrentFit, so each test sets that field before calling it.
 */
#include "analysis/value_calculator.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <clocale>

#include "analysis_fixture.h"
#include "numerics/user_number.h"
#include "numerics/fpu_guard.h"

namespace qx {
namespace {

TEST(UserNumberTest, ReadsCompleteDecimalNumbersOnly) {
  struct Case {
    const char* text;
    std::optional<long double> value;
  };
  // Only a whole decimal number is accepted. Leading spaces are allowed, but a leading tab and a
  // trailing space are not. Comma, hex, inf, nan, a lone point, a dangling exponent and a value
  // too large for long double (1E5000) all give nullopt.
  const Case cases[] = {
      {"2", 2},           {"  -1.5", -1.5L},  {"+.25", 0.25L},   {"3.", 3},        {"1E3", 1000},
      {"1.5e-2", 0.015L}, {"0.1", 0.1L},      {"", std::nullopt}, {"abc", std::nullopt},
      {"1,5", std::nullopt}, {"1.5 ", std::nullopt}, {".", std::nullopt}, {"1e", std::nullopt},
      {"1e+", std::nullopt}, {"--1", std::nullopt}, {"0x10", std::nullopt}, {"inf", std::nullopt},
      {"nan", std::nullopt}, {"1E5000", std::nullopt}, {"\t1", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<long double> v = ParseUserReal(c.text);
    EXPECT_EQ(v.has_value(), c.value.has_value()) << c.text;
    if (v && c.value) {
      // The bits are compared, not just equality, so "0.1" must round exactly as the 0.1L literal
      // does.
      EXPECT_TRUE(testing::SameBits(*v, *c.value)) << c.text;
    }
  }
}

TEST(UserNumberTest, TheLocaleDoesNotChangeThePoint) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = old ? old : "C";
  // This check only means something under a locale with a decimal comma, so it is skipped where
  // none is installed.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale installed";
  EXPECT_EQ(ParseUserReal("2.5"), 2.5L);
  std::setlocale(LC_NUMERIC, saved.c_str());
}

class ValueCalculatorTest : public ::testing::Test {
 protected:
  qx::FitSession session;  // this test's own fitting results
  // Taking the record clears any exception flag an earlier test left, so checks of the record
  // start from a clean state.
  void SetUp() override { TakeFpuError(); }
};

TEST_F(ValueCalculatorTest, DomainCheckedFitsRejectNonPositiveX) {
  // Exactly these eleven of the fits 1 to 28 are domain checked. Every other fit must report
  // false.
  for (FitId f = qx::FitOf(1); f <= qx::FitOf(28); ++f) {
    const bool checked = f == qx::FitOf(3) || f == qx::FitOf(5) || f == qx::FitOf(7) || f == qx::FitOf(8) || f == qx::FitOf(12) || f == qx::FitOf(14) || f == qx::FitOf(16) || f == qx::FitOf(18) ||
                         f == qx::FitOf(23) || f == qx::FitOf(25) || f == qx::FitOf(26);
    EXPECT_EQ(IsDomainChecked(f), checked) << f;
  }
  session.CurrentFit = {1, 2, 0};
  EXPECT_EQ(CalculateValue(session, qx::FitOf(5), -1, {}), std::nullopt);
  // Zero is refused too, so the check is x > 0 and not x >= 0.
  EXPECT_EQ(CalculateValue(session, qx::FitOf(5), 0, {}), std::nullopt);
  EXPECT_TRUE(CalculateValue(session, qx::FitOf(5), 1, {}).has_value());
}

TEST_F(ValueCalculatorTest, APoleIsUndefinedAndTheNextValueIsNot) {
  session.CurrentFit = {1, 2, 0};  // fit 6: y = 1 + 2/x, a pole at 0
  const PoleSet poles{1, 0, 0};
  EXPECT_EQ(CalculateValue(session, qx::FitOf(6), 0, poles), std::nullopt);
  // Away from the pole the value is computed normally: 1 + 2/1 = 3.
  EXPECT_EQ(CalculateValue(session, qx::FitOf(6), 1, poles), 3);
  // Two poles: either one counts.
  const PoleSet two{2, -1, 4};
  // Fit 1 is a straight line, yet x = 4 is still undefined. The pole list comes from the caller
  // and is honoured whatever the fit.
  EXPECT_EQ(CalculateValue(session, qx::FitOf(1), 4, two), std::nullopt);
  EXPECT_EQ(CalculateValue(session, qx::FitOf(1), -1, two), std::nullopt);
  // y = 1 + 2·3 = 7, since 3 matches neither pole.
  EXPECT_EQ(CalculateValue(session, qx::FitOf(1), 3, two), 7);
}

TEST_F(ValueCalculatorTest, AnExceptionOfTheEvaluationIsUndefined) {
  // At x = 1, exp(20000) is far beyond the long double range, so the overflow must become nullopt.
  session.CurrentFit = {1, 20000, 0};  // fit 13: A·exp(B/x) overflows at small x
  EXPECT_EQ(CalculateValue(session, qx::FitOf(13), 1, {}), std::nullopt);
  EXPECT_FALSE(TakeFpuError());  // and the record is left clear
}

TEST_F(ValueCalculatorTest, AStaleRecordDoesNotSpoilAValue) {
  session.CurrentFit = {1, 2, 0};
  // An overflow flag raised before the call must not be mistaken for one raised by this
  // evaluation.
  std::feraiseexcept(FE_OVERFLOW);
  EXPECT_EQ(CalculateValue(session, qx::FitOf(1), 3, {}), 7);
}

TEST_F(ValueCalculatorTest, LettersEvaluateAtZeroAndAnEmptyLineEnds) {
  session.CurrentFit = {4, 2, 0};
  EXPECT_EQ(ValueInputX("abc"), 0);
  // Letters read as 0, so y = 4 + 2·0 = 4.
  EXPECT_EQ(CalculateValue(session, qx::FitOf(1), ValueInputX("abc"), {}), 4);
  EXPECT_EQ(ValueInputX(" 2.5"), 2.5L);
  EXPECT_TRUE(EndsCalculator(""));
  // Only a truly empty line ends input; a single space does not.
  EXPECT_FALSE(EndsCalculator(" "));
}

TEST_F(ValueCalculatorTest, ResultLinesShowBothForms) {
  const std::vector<PlacedText> lines = ValueResultLines(7.25L);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (PlacedText{9, 10, "     Y = " + std::string(8, ' ') + "7.250000000000000000"}));
  EXPECT_EQ(lines[1], (PlacedText{9, 11, "     Y = " + std::string(2, ' ') + " 7.25000000000000000E+0000"}));
  // An undefined result gives one line instead of two. It uses the same second field, 11, as the
  // scientific line above.
  EXPECT_EQ(ValueResultLines(std::nullopt), (std::vector<PlacedText>{{9, 11, "     Y =  Infinite Or Undefined Result"}}));
  // A fixed value of 36 integer digits or more is shown in scientific form too.
  EXPECT_EQ(ValueResultLines(1E40L)[0].text, "     Y =    1.00000000000000000E+0040");
}

TEST_F(ValueCalculatorTest, PageHoldsNameEquationAndPrompt) {
  const TextPage page = ValueCalculatorPage(qx::FitOf(6));
  EXPECT_TRUE(page.cursor_visible);
  const auto screen = testing::Picture(page);
  EXPECT_EQ(screen[1].substr(34, 10), "Hyberbolic");
  EXPECT_EQ(screen[6].substr(9, 7), "Y=A+B/X");
  EXPECT_EQ(screen[9].substr(9, 16), "ENTER X VALUE : ");
  // Typing starts right after the prompt: column 9 plus the prompt's 16 characters.
  EXPECT_EQ(kValueInputColumn, 9 + 16);
}

}  // namespace
}  // namespace qx
