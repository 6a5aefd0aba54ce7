/*
 * Checks the shared text helpers: UTF-8 decoding, encoding and validation, the code page 437
 * mapping both ways, case changes that touch only ASCII letters, and reading numbers with a point
 * under any locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "base/ascii.h"
#include "base/c_number.h"
#include "base/cp437.h"
#include "base/utf8.h"

namespace {

TEST(Utf8, MalformedBytesBecomeReplacementCharactersOneByOne) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string decoded;
  };
  const Case cases[] = {
      {"ascii and all lengths", "a\xC3\xA9\xE2\x96\x88\xF0\x9F\x98\x80", U"a\u00E9\u2588\U0001F600"},
      {"lone continuation", "\x80x", U"\uFFFDx"},
      {"cut short at the end", "x\xE2\x96", U"x\uFFFD\uFFFD"},
      {"bad continuation", "\xC3(", U"\uFFFD("},
      {"no such lead byte", "\xF8\xFF", U"\uFFFD\uFFFD"},
  };
  // Each byte that cannot start or finish a sequence becomes its own replacement character. That
  // is why a sequence cut short after two bytes yields two of them.
  for (const Case& c : cases) EXPECT_EQ(base::DecodeUtf8(c.bytes), c.decoded) << c.name;
}

TEST(Utf8, EncodesWhatItDecodesAndRejectsValuesBeyondUnicode) {
  const std::u32string text = U"a\u00E9\u2588\U0001F600";
  EXPECT_EQ(base::DecodeUtf8(base::EncodeUtf8(text)), text);
  // A value past the Unicode range is not encoded as such; the replacement character's bytes come
  // out instead.
  EXPECT_EQ(base::EncodeUtf8(char32_t{0x110000}), "\xEF\xBF\xBD");
}

TEST(Utf8, ValidityIsStrict) {
  struct Case {
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {
      {"", true},           {"plain", true},       {"\xC3\xA9", true},         {"\xF4\x8F\xBF\xBF", true},
      {"\xC0\xAF", false},  {"\xE0\x80\xAF", false}, {"\xED\xA0\x80", false},  {"\xF4\x90\x80\x80", false},
      {"\xC3", false},      {"\xE9t\xE9", false},
  };
  for (const Case& c : cases) EXPECT_EQ(base::IsValidUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
}

TEST(Cp437, EveryByteAboveAsciiComesBackFromItsCharacter) {
  // Every byte from 0x80 to 0xFF maps to a character that maps back to the same byte. Low bytes
  // need not: byte 1 does not come back, and byte 0 reads as a space.
  for (int b = 0x80; b <= 0xFF; ++b) {
    const char32_t c = base::Cp437ToUnicode(static_cast<std::uint8_t>(b));
    EXPECT_EQ(base::UnicodeToCp437(c), std::optional<std::uint8_t>(static_cast<std::uint8_t>(b))) << b;
  }
  EXPECT_EQ(base::Cp437ToUnicode(1), U'\u263A');
  EXPECT_EQ(base::Cp437ToUnicode(0), U' ');
  EXPECT_EQ(base::UnicodeToCp437(U'A'), std::optional<std::uint8_t>('A'));
  EXPECT_EQ(base::UnicodeToCp437(U'\u263A'), std::nullopt);
  EXPECT_EQ(base::Cp437ToUtf8("\xE4=\xF8"), "\u03A3=\u00B0");
}

TEST(Ascii, OnlyAsciiLettersChangeCase) {
  // Bytes above 0x7F pass through unchanged in both directions.
  EXPECT_EQ(base::UpperAscii("ab-z\xe4Z"), "AB-Z\xe4Z");
  EXPECT_EQ(base::LowerAscii("AB-z\xc4Z"), "ab-z\xc4z");
  EXPECT_EQ(base::ToLowerAscii(U'Q'), U'q');
  EXPECT_EQ(base::ToLowerAscii(U'\u00C4'), U'\u00C4');
}

// Under a locale with a decimal comma, strtold would stop at the point.
TEST(CNumber, ThePointIsTheDecimalMarkInEveryLocale) {
  const std::string old = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale (scripts/install-deps.sh)";
  char* end = nullptr;
  const char* text = "-1.25e2x";
  const long double v = base::CStrtold(text, &end);
  // The locale is restored before the checks, so a failing expectation cannot leave later tests
  // under the comma locale.
  std::setlocale(LC_ALL, old.c_str());
  EXPECT_EQ(v, -125.0L);
  // Parsing stops at the 'x', seven characters in.
  EXPECT_EQ(end, text + 7);
}

}  // namespace
