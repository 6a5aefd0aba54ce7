// Numbers typed by the user: one syntax everywhere, independent of the locale.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "numerics/user_number.h"

namespace qx {
namespace {

// A value of 0 in a case means its value is not compared, only whether it parses.
struct NumberCase {
  const char* text;
  bool valid;
  long double value;
};

TEST(ParseUserReal, AcceptsTheNumberSyntaxOnly) {
  // Exponents are limited whatever the mantissa: "1e-4998" parses, but "1e-4999", "0e4999" and
  // "1e5000" do not. Leading blanks are allowed, while a tab, a trailing blank, a comma, hex and
  // inf or nan are rejected.
  const NumberCase cases[] = {
      {"1e3", true, 1000.0L},      {"-4", true, -4.0L},         {".5", true, 0.5L},
      {"5.", true, 5.0L},          {"  +2.5E-2", true, 0.025L}, {" 1.00000000000000E+0000", true, 1.0L},
      {"1e4998", false, 0},        {"1e-4998", true, 0},        {"0e4999", false, 0},
      {"1e-4999", false, 0},       {"", false, 0},              {"   ", false, 0},
      {"abc", false, 0},           {"2,5", false, 0},           {".", false, 0},
      {"1e", false, 0},            {"1e+", false, 0},           {"--1", false, 0},
      {"1 ", false, 0},            {"0x10", false, 0},          {"inf", false, 0},
      {"nan", false, 0},           {"1e99999999999999999999", false, 0},
      {"10", true, 10},            {"+3", true, 3},             {"1.5E-2", true, 0.015L},
      {"-", false, 0},             {"\t1", false, 0},           {"1e5000", false, 0},
  };
  for (const NumberCase& c : cases) {
    const auto v = ParseUserReal(c.text);
    EXPECT_EQ(v.has_value(), c.valid) << '"' << c.text << '"';
    // Cases with value 0 include "1e-4998", so this skips the value check for them.
    if (v && c.value != 0) {
      EXPECT_EQ(*v, c.value) << c.text;
    }
  }
}

TEST(ParseUserReal, IgnoresTheLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because the pointer from setlocale may be overwritten by the next call.
  const std::string saved = old ? old : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale installed";
  EXPECT_EQ(ParseUserReal("2.5"), 2.5L);
  EXPECT_FALSE(ParseUserReal("2,5"));
  std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
}  // namespace qx
