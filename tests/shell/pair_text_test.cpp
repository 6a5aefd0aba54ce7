#include "shell/pair_text.h"

#include <gtest/gtest.h>

#include <clocale>

#include "shell/gadgets.h"

namespace shell {
namespace {

TEST(PairLine, PairNumberAndBothValuesInTheirFields) {
  EXPECT_EQ(PairLine(0, {1.0L, -2.0L}),
            "    1)       1.00000000000000000E+0000      -2.00000000000000000E+0000");
  EXPECT_EQ(PairLine(0, {1.0L, -2.0L}).size(), 70u);
  EXPECT_EQ(PairLine(39999, {0.5L, 0}).substr(0, 9), "40000)   ");
  // Numbers beyond five digits widen the field instead of being cut.
  EXPECT_EQ(PairLine(999999, {0, 0}).substr(0, 10), "1000000)  ");
}

TEST(PairText, EditTextAndTextCopyLine) {
  EXPECT_EQ(EditText(1.0L), " 1.00000000000000E+0000");
  EXPECT_EQ(EditText(-0.5L), "-5.00000000000000E-0001");
  const std::string line = TextCopyLine({1.0L, -2.0L});
  EXPECT_EQ(line, " 1.00000000000000E+0000 -2.00000000000000E+0000\r\n");
  EXPECT_EQ(line.size(), 49u);
}

struct NumberCase {
  const char* text;
  bool valid;
  long double value;
};

TEST(ParseUserNumber, AcceptsTheNumberSyntaxOnly) {
  const NumberCase cases[] = {
      {"1e3", true, 1000.0L},      {"-4", true, -4.0L},         {".5", true, 0.5L},
      {"5.", true, 5.0L},          {"  +2.5E-2", true, 0.025L}, {" 1.00000000000000E+0000", true, 1.0L},
      {"1e4998", false, 0},        {"1e-4998", true, 0},        {"0e4999", false, 0},
      {"1e-4999", false, 0},       {"", false, 0},              {"   ", false, 0},
      {"abc", false, 0},           {"2,5", false, 0},           {".", false, 0},
      {"1e", false, 0},            {"1e+", false, 0},           {"--1", false, 0},
      {"1 ", false, 0},            {"0x10", false, 0},          {"inf", false, 0},
      {"nan", false, 0},           {"1e99999999999999999999", false, 0},
  };
  for (const NumberCase& c : cases) {
    const auto v = ParseUserNumber(c.text);
    EXPECT_EQ(v.has_value(), c.valid) << '"' << c.text << '"';
    if (v && c.value != 0) {
      EXPECT_EQ(*v, c.value) << c.text;
    }
  }
}

TEST(ParseUserNumber, IgnoresTheLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = old ? old : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale installed";
  EXPECT_EQ(ParseUserNumber("2.5"), 2.5L);
  EXPECT_FALSE(ParseUserNumber("2,5"));
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(ClockText, TwelveHourDial) {
  EXPECT_EQ(ClockText(9, 5), " 9:05 AM");
  EXPECT_EQ(ClockText(0, 30), "12:30 AM");
  EXPECT_EQ(ClockText(12, 30), "12:30 PM");
  EXPECT_EQ(ClockText(14, 7), " 2:07 PM");
  EXPECT_EQ(ClockText(23, 59), "11:59 PM");
}

}  // namespace
}  // namespace shell
