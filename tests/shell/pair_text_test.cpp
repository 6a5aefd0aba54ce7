/*
 * Tests the fixed-width text the shell builds from numbers: the numbered list line of 70
 * characters, the edit field and text-copy line with fifteen significant digits, and the
 * twelve-hour clock.
 */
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
  // Pairs are shown numbered from one, so index 39999 appears as 40000.
  EXPECT_EQ(PairLine(39999, {0.5L, 0}).substr(0, 9), "40000)   ");
  // Numbers beyond five digits widen the field instead of being cut.
  EXPECT_EQ(PairLine(999999, {0, 0}).substr(0, 10), "1000000)  ");
}

TEST(PairText, EditTextAndTextCopyLine) {
  EXPECT_EQ(EditText(1.0L), " 1.00000000000000E+0000");
  EXPECT_EQ(EditText(-0.5L), "-5.00000000000000E-0001");
  const std::string line = TextCopyLine({1.0L, -2.0L});
  EXPECT_EQ(line, " 1.00000000000000E+0000 -2.00000000000000E+0000\r\n");
  // Two 23-character fields, a blank between them and CR LF make 49.
  EXPECT_EQ(line.size(), 49u);
}

TEST(ClockText, TwelveHourDial) {
  EXPECT_EQ(ClockText(9, 5), " 9:05 AM");
  // Hour 0 is shown as 12 AM and hour 12 as 12 PM.
  EXPECT_EQ(ClockText(0, 30), "12:30 AM");
  EXPECT_EQ(ClockText(12, 30), "12:30 PM");
  EXPECT_EQ(ClockText(14, 7), " 2:07 PM");
  EXPECT_EQ(ClockText(23, 59), "11:59 PM");
}

}  // namespace
}  // namespace shell
