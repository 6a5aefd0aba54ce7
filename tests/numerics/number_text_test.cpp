/*
 * Checks the number-to-text conversions against exact expected strings: RealToText for fixed,
 * scientific and special values, StatDecimals and FormatStatistic for statistics, FormatScaled
 * across its modes, and SpacesToZeros. Every argument goes through Opaque, so each conversion runs
 * at test time on the value as stored rather than being folded by the compiler. Table tests share
 * ExpectTexts, which reports the failing call with its arguments. Odd extended encodings that
 * arithmetic cannot produce are built byte by byte with FromBits.
 */
#include "numerics/number_text.h"

#include <cfloat>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "numerics/fpu_guard.h"
#include "numerics/test_values.h"

namespace qx {
namespace {

using testing::Opaque;

constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kInf = std::numeric_limits<long double>::infinity();

// A d of -1 selects the scientific form, and w is the field width padded with blanks on the left.
// A w of 0 gives no padding.
struct TextCase {
  long double v;
  int w, d;
  const char* expected;
};

void ExpectTexts(const TextCase* begin, const TextCase* end) {
  for (const TextCase* c = begin; c != end; ++c) {
    EXPECT_EQ(RealToText(Opaque(c->v), c->w, c->d), c->expected)
        << "RealToText(" << static_cast<double>(c->v) << ", " << c->w << ", " << c->d << ")";
  }
}

// Builds an extended value from its sign-and-exponent field and significand,
// for encodings that arithmetic never produces but a data file may hold.
long double FromBits(std::uint16_t sign_exponent, std::uint64_t significand) {
  // Zero-initialised so that any bytes beyond the tenth stay zero when sizeof(long double) is
  // larger than ten.
  unsigned char bytes[sizeof(long double)] = {};
  // The significand fills the first eight bytes and the sign-and-exponent field the next two.
  std::memcpy(bytes, &significand, 8);
  bytes[8] = static_cast<unsigned char>(sign_exponent & 0xff);
  bytes[9] = static_cast<unsigned char>(sign_exponent >> 8);
  long double v;
  std::memcpy(&v, bytes, sizeof v);
  return v;
}

TEST(RealToText, ScientificForm) {
  // With d of -1 the mantissa gets w - 9 decimals: sign, digit, point, E, exponent sign and four
  // exponent digits take nine places, so w 23 gives 14 decimals. The count stops at 17, so w 30
  // pads " 3.33…E-0001" with four more blanks. 9.96 with one decimal rounds to 10.0 and carries
  // into the exponent as 1.0E+0001.
  const TextCase cases[] = {
      {1234.5L, 23, -1, " 1.23450000000000E+0003"},
      {123.45L, 23, -1, " 1.23450000000000E+0002"},
      {-0.5L, 23, -1, "-5.00000000000000E-0001"},
      {0, 23, -1, " 0.00000000000000E+0000"},
      {-1234.5L, 23, -1, "-1.23450000000000E+0003"},
      {1.0L / 3, 26, -1, " 3.33333333333333333E-0001"},
      {1.0L / 3, 30, -1, "     3.33333333333333333E-0001"},
      {2.0L / 3, 23, -1, " 6.66666666666667E-0001"},
      {0.000012L, 9, -1, " 1.2E-0005"},
      {12345, 5, -1, " 1.2E+0004"},
      {1.25e-5L, 9, -1, " 1.3E-0005"},
      {9.96L, 10, -1, " 1.0E+0001"},
      {-9.9999999999999999L, 23, -1, "-1.00000000000000E+0001"},
      {LDBL_MAX, 23, -1, " 1.18973149535723E+4932"},
      {LDBL_MIN, 23, -1, " 3.36210314311209E-4932"},
      {1e-300L, 12, -1, " 1.000E-0300"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(RealToText, FixedForm) {
  // A field narrower than the text grows to fit. Decimals stop at 18, so d 25 on 0.25 gives 18
  // places. Beyond 18 significant digits the integral part is filled with zeros:
  // 123456789012345678901 prints as 123456789012345679000.
  const TextCase cases[] = {
      {-0.5L, 3, 2, "-0.50"},
      {0.5L, 9, 1, "      0.5"},
      {2, 3, 0, "  2"},
      {0.98765432L, 10, 7, " 0.9876543"},
      {1, 10, 7, " 1.0000000"},
      {12.3456L, 22, 4, "               12.3456"},
      {-2.5L, 9, 2, "    -2.50"},
      {1234.5L, 0, 0, "1235"},
      {0.25L, 3, 25, "0.250000000000000000"},
      {123456789012345678901.0L, 0, 2, "123456789012345679000.00"},
      {1e35L, 0, 0, "100000000000000000000000000000000000"},
      {-7, 0, 3, "-7.000"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(RealToText, RoundsHalfUpOnTheEighteenDigitString) {
  // The sign of a negative value that rounds to zero is kept ("-0.00"), unlike negative zero
  // itself.
  const TextCase cases[] = {
      // The binary value of 2.675 lies below it, but its 18 digits end in
      // ...500 and the cut rounds that half up.
      {2.675L, 0, 2, "2.68"},
      {0.125L, 0, 2, "0.13"},
      {2.5L, 0, 0, "3"},
      {9.999L, 0, 2, "10.00"},
      {99.96L, 0, 1, "100.0"},
      {0.005L, 0, 2, "0.01"},
      {0.004L, 0, 2, "0.00"},
      {0.0004L, 0, 2, "0.00"},
      {-0.004L, 0, 2, "-0.00"},
      {0.9999999L, 0, 3, "1.000"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(RealToText, LargeFixedValuesSwitchToEighteenDigitScientific) {
  // Fixed form holds up to 36 integral digits (1e35 printed in full). From 1e36 up the text turns
  // scientific with 17 decimals, whatever w and d ask for.
  const TextCase cases[] = {
      {1e40L, 3, 4, " 1.00000000000000000E+0040"},
      {1e36L, 0, 0, " 1.00000000000000000E+0036"},
      {-1e36L, 30, 2, "    -1.00000000000000000E+0036"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(RealToText, ZeroNegativeZeroAndDenormalsPrintAsZero) {
  const long double denormal = std::numeric_limits<long double>::denorm_min();
  // Exponent field zero with the top significand bit set.
  const long double pseudo_denormal = FromBits(0x0000, std::uint64_t{1} << 63);
  // The sign of negative zero and of negative denormals is dropped, giving a leading blank.
  const TextCase cases[] = {
      {0, 5, 2, " 0.00"},
      {-0.0L, 5, 2, " 0.00"},
      {-0.0L, 23, -1, " 0.00000000000000E+0000"},
      {denormal, 10, 3, "     0.000"},
      {-denormal, 23, -1, " 0.00000000000000E+0000"},
      {pseudo_denormal, 0, 1, "0.0"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(RealToText, SpecialValues) {
  // Exponent field nonzero with the top significand bit clear. It is expected to print as NAN.
  const long double unnormal = FromBits(0x3fff, std::uint64_t{1} << 62);
  const TextCase cases[] = {
      {kNaN, 3, 2, "NAN"},   {-kNaN, 6, -1, "   NAN"}, {kInf, 0, 0, "INF"},
      {-kInf, 8, 2, "    -INF"}, {unnormal, 0, 2, "NAN"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
  // The special values were formatted without a prior reset, so this checks that formatting leaves
  // no error to be taken.
  EXPECT_FALSE(TakeFpuError()) << "formatting is no computation to be recorded";
}

TEST(RealToText, FieldIsNeverCutAndAtMost255Wide) {
  // The text is never cut: width 2 holds the eight characters of "123456.0", and a width of 300 is
  // capped at 255.
  EXPECT_EQ(RealToText(Opaque(123456), 2, 1), "123456.0");
  EXPECT_EQ(RealToText(Opaque(1), 300, 0).size(), 255u);
}

// The shell switches to the user's locale for its terminal; a decimal comma
// there must not reach the program's number texts.
TEST(RealToText, IgnoresTheLocalesDecimalComma) {
  // setlocale returns null when the locale is not installed, and the test then skips.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE locale";
  const std::string text = RealToText(Opaque(1234.5L), 23, -1);
  const std::string fixed = RealToText(Opaque(-0.5L), 3, 2);
  // Both texts are taken before the locale goes back to "C", and the reset comes before the checks
  // so later tests format under "C" whatever they find.
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(text, " 1.23450000000000E+0003");
  EXPECT_EQ(fixed, "-0.50");
}

TEST(StatDecimals, EighteenLessTheIntegralDecade) {
  const struct {
    long double v;
    int expected;
  } cases[] = {
      {5e-12L, 18}, {-5e-12L, 18}, {1e25L, 1}, {0.25L, 18}, {1, 18},   {9.99L, 18},
      {10, 17},     {123.5L, 16},  {-123.5L, 16}, {3e17L, 1}, {1e19L, 1}, {0, 18},
  };
  for (const auto& c : cases) EXPECT_EQ(StatDecimals(Opaque(c.v)), c.expected) << static_cast<double>(c.v);
}

TEST(StatDecimals, NaNHasNoDecadeAndIsRecorded) {
  // Cleared first so that the error taken afterwards is the one from StatDecimals on NaN.
  ResetFpu();
  EXPECT_EQ(StatDecimals(Opaque(kNaN)), 18);
  EXPECT_TRUE(TakeFpuError());
}

TEST(FormatStatistic, ChoosesFixedBetweenATenthAndTenToTheTwenty) {
  const struct {
    long double v;
    const char* expected;
  } cases[] = {
      {0.25L, "0.250000000000000000"},
      {123.5L, "123.5000000000000000"},
      {-3, "-3.000000000000000000"},
      {0.1L, "0.100000000000000000"},
      {1e20L, "100000000000000000000.0"},
      {0.05L, " 5.00000000000000E-0002"},
      {2e21L, " 2.00000000000000E+0021"},
      {-2e21L, "-2.00000000000000E+0021"},
      {0, " 0.00000000000000E+0000"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatStatistic(Opaque(c.v)), c.expected) << static_cast<double>(c.v);
}

TEST(FormatScaled, TextsOfEveryMode) {
  const struct {
    long double v;
    int mode;
    const char* expected;
  } cases[] = {
      {0, 5, "        0"},
      {0, -32000, "        0"},
      {-0.0L, -1, "        0"},
      {1234.5L, 5, "  1.23E+0003"},
      {1234.5L, 4, "  1.2E+0003"},
      {1234.5L, 3, "   1234.5"},
      {-1234.5L, 5, "- 1.23E+0003"},
      {1234.5L, -5, "  1.23450000E+0003"},
      {0.00012345L, -5, "  1.2E-0004"},
      {0.0012345L, -5, "  1.23E-0003"},
      {0.5L, -1, "      0.5"},
      {-2.5L, -2, "    -2.50"},
      {0.5L, 0, "      0.5"},
      {12.3456L, -32000, "               12.3456"},
      {-12.3456L, -32000, "              -12.3456"},
      {0.000012L, -32000, " 1.2E-0005"},
      {12345, -32000, " 1.2E+0004"},
      {9999, -32000, "             9999.0000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatScaled(Opaque(c.v), c.mode), c.expected)
        << "FormatScaled(" << static_cast<double>(c.v) << ", " << c.mode << ")";
  }
}

// A label far finer than its value's decade once ran into the mantissa
// text's own exponent and printed "1.23450000000000EE+0003".
TEST(FormatScaled, MantissaIsCutAtItsFourteenDecimals) {
  // Modes -12 and -30000 both stop at the 14-decimal mantissa of the 23-wide scientific text.
  EXPECT_EQ(FormatScaled(Opaque(1234.5L), -12), "  1.23450000000000E+0003");
  EXPECT_EQ(FormatScaled(Opaque(1234.5L), -30000), "  1.23450000000000E+0003");
}

// Exact odd negative decades: a half added away from zero and then rounded
// to even lands one decade too low, which printed 0.1 as "1.0E-0002".
TEST(FormatScaled, ExactDecadesKeepTheirOwnExponent) {
  // Each exact power of ten keeps its own exponent for odd and even, positive and negative decades
  // alike.
  EXPECT_EQ(FormatScaled(Opaque(0.1L), 5), "  1.000000E-0001");
  EXPECT_EQ(FormatScaled(Opaque(0.001L), -5), "  1.00E-0003");
  EXPECT_EQ(FormatScaled(Opaque(1000), 5), "  1.00E+0003");
  EXPECT_EQ(FormatScaled(Opaque(-0.01L), -6), "- 1.0000E-0002");
}

TEST(SpacesToZeros, ReplacesEveryBlank) {
  EXPECT_EQ(SpacesToZeros("     3"), "000003");
  EXPECT_EQ(SpacesToZeros(" a b "), "0a0b0");
  // An empty text stays empty.
  EXPECT_EQ(SpacesToZeros(""), "");
}

}  // namespace
}  // namespace qx
