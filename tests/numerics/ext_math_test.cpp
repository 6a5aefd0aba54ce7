/*
 * Tests the extended-precision helpers: Power, SafeExp, Log10, Sign, the rounding and clamping
 * conversions to integers, and Floor. Each test checks the returned value together with the two
 * side channels these helpers use. The ExpRangeFlag is set when an exponential is bounded, and the
 * exception record is read and cleared by TakeFpuError. The reference bounds ExpMax and ExpMin are
 * the exponentials at plus and minus 11000. Several tests depend on the rule that the range flag
 * stays set until the caller clears it.
 */
#include "numerics/ext_math.h"

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "numerics/fpu_guard.h"
#include "numerics/test_values.h"
#include "numerics/xmath.h"

namespace qx {
namespace {

using testing::Opaque;
using testing::RelativelyClose;

constexpr long double kTolerance = 1e-17L;
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kInf = std::numeric_limits<long double>::infinity();

class ExtMathTest : public testing::CleanArithmeticTest {};

// The bound values are computed once here so that each expectation can compare exactly against
// what SafeExp and Power return when they clamp.
long double ExpMax() { return xm::Exp(Opaque(11000)); }
long double ExpMin() { return xm::Exp(Opaque(-11000)); }

struct PowerCase {
  long double a, b, expected;
};

TEST_F(ExtMathTest, PowerFollowsItsRulesForEveryKindOfBase) {
  // For a negative base the exponent is truncated to an integer first. For example (-2)^2.9
  // becomes (-2)^2 = 4, and (-8)^(1/3) becomes (-8)^0 = 1. A zero base gives 0 for every nonzero
  // exponent, negative ones included.
  const PowerCase cases[] = {
      {2, 10, 1024},     {2, 0, 1},       {0, 0, 1},      {0, 3, 0},         {0, -1, 0},
      {-2, 3, -8},       {-2, 2.9L, 4},   {-2, -1, -0.5}, {-2, 0.5L, 1},     {-8, 1.0L / 3, 1},
      {-8, 1.5L, -8},    {-2, -2.9L, 0.25L}, {9, 0.5L, 3}, {1, 12345, 1},    {-1, 7, -1},
      {0.5L, -2, 4},     {10, -3, 0.001L},
  };
  for (const PowerCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Power(" << static_cast<double>(c.a) << ", "
                                      << static_cast<double>(c.b) << ")");
    EXPECT_TRUE(RelativelyClose(Power(Opaque(c.a), Opaque(c.b)), c.expected, kTolerance));
    // Because the flag is never cleared inside the loop, one case that set it would also fail
    // every later case.
    EXPECT_FALSE(ExpRangeFlag);
    EXPECT_FALSE(TakeFpuError());
  }
}

TEST_F(ExtMathTest, PowerOfZeroBaseIsExactAndRaisesNothing) {
  EXPECT_EQ(Power(Opaque(0), Opaque(-1)), 0.0L);
  EXPECT_EQ(Power(Opaque(-0.0L), Opaque(-3)), 0.0L);
  EXPECT_EQ(Power(Opaque(0), Opaque(0)), 1.0L);
  EXPECT_EQ(Power(Opaque(7), Opaque(0)), 1.0L);
  EXPECT_FALSE(TakeFpuError());
}

TEST_F(ExtMathTest, PowerBoundsItsExponentialInsteadOfOverflowing) {
  // 5000 * ln 10 is about 11513, which is past 11000, so the result is clamped to the upper bound
  // rather than overflowing.
  EXPECT_EQ(Power(Opaque(10), Opaque(5000)), ExpMax());
  EXPECT_TRUE(ExpRangeFlag);
  EXPECT_FALSE(TakeFpuError());

  ExpRangeFlag = false;
  // The exponent of a negative base is clamped to 32767 (odd) first.
  EXPECT_EQ(Power(Opaque(-2), Opaque(1e6L)), -ExpMax());
  EXPECT_TRUE(ExpRangeFlag);

  ExpRangeFlag = false;
  EXPECT_EQ(Power(Opaque(10), Opaque(-5000)), ExpMin());
  EXPECT_TRUE(ExpRangeFlag);
}

TEST_F(ExtMathTest, SafeExpBoundsItsArgumentStrictly) {
  // The bounds are exclusive: an argument of exactly plus or minus 11000 is already clamped and
  // sets the flag.
  EXPECT_EQ(SafeExp(Opaque(11000)), ExpMax());
  EXPECT_TRUE(ExpRangeFlag);
  ExpRangeFlag = false;
  EXPECT_EQ(SafeExp(Opaque(20000)), ExpMax());
  EXPECT_TRUE(ExpRangeFlag);
  ExpRangeFlag = false;
  EXPECT_EQ(SafeExp(Opaque(-11000)), ExpMin());
  EXPECT_TRUE(ExpRangeFlag);
  ExpRangeFlag = false;
  EXPECT_EQ(SafeExp(Opaque(-kInf)), ExpMin());
  EXPECT_TRUE(ExpRangeFlag);

  ExpRangeFlag = false;
  EXPECT_EQ(SafeExp(Opaque(10999.9L)), xm::Exp(Opaque(10999.9L)));
  EXPECT_EQ(SafeExp(Opaque(-10999.9L)), xm::Exp(Opaque(-10999.9L)));
  EXPECT_FALSE(ExpRangeFlag);
  EXPECT_FALSE(TakeFpuError()) << "both bounds are finite normal values";
  // The upper bound is the exponential at 11000 itself, as its logarithm shows.
  EXPECT_TRUE(RelativelyClose(xm::Ln(ExpMax()), 11000, kTolerance));
}

// A NaN is outside the open range: it is bounded like a too-small argument,
// and its comparison records the invalid operation.
TEST_F(ExtMathTest, SafeExpOfNaNIsBoundedAndRecorded) {
  EXPECT_EQ(SafeExp(Opaque(kNaN)), ExpMin());
  EXPECT_TRUE(ExpRangeFlag);
  EXPECT_TRUE(TakeFpuError());
}

TEST_F(ExtMathTest, ExpRangeFlagIsLeftForTheCallerToClear) {
  // Only the first call goes out of range. The two calls after it succeed but do not clear the
  // flag.
  SafeExp(Opaque(12000));
  SafeExp(Opaque(1));
  Power(Opaque(2), Opaque(3));
  EXPECT_TRUE(ExpRangeFlag);
}

TEST_F(ExtMathTest, Log10DividesNaturalLogarithms) {
  EXPECT_TRUE(RelativelyClose(Log10(Opaque(1000)), 3, kTolerance));
  EXPECT_TRUE(RelativelyClose(Log10(Opaque(0.01L)), -2, kTolerance));
  // ln 1 is exactly 0, so the quotient is exactly 0 with no tolerance.
  EXPECT_EQ(Log10(Opaque(1)), 0.0L);
  EXPECT_FALSE(TakeFpuError());
}

TEST_F(ExtMathTest, Log10OutsideItsDomainIsRecorded) {
  EXPECT_TRUE(std::isnan(Log10(Opaque(-1))));
  EXPECT_TRUE(TakeFpuError());
  // Log10(0) returns minus infinity and records the division by zero.
  EXPECT_EQ(Log10(Opaque(0)), -kInf);
  EXPECT_TRUE(TakeFpuError());
}

TEST_F(ExtMathTest, SignOfNonZeroValues) {
  EXPECT_EQ(Sign(Opaque(5)), 1);
  // A tiny positive value, even one in the subnormal range, still has sign 1.
  EXPECT_EQ(Sign(Opaque(1e-4000L)), 1);
  EXPECT_EQ(Sign(Opaque(-0.1L)), -1);
  EXPECT_EQ(Sign(Opaque(-kInf)), -1);
  EXPECT_FALSE(TakeFpuError());
}

TEST_F(ExtMathTest, SignOfZeroIsAnInvalidOperation) {
  // Sign returns 0 for zero but treats it as an invalid operation, so callers must take the
  // record.
  EXPECT_EQ(Sign(Opaque(0)), 0);
  EXPECT_TRUE(TakeFpuError());
}

struct IntCase {
  long double x;
  int expected;
};

TEST_F(ExtMathTest, RoundAwayAddsAHalfAwayFromZeroThenRoundsToEven) {
  const IntCase cases[] = {
      {2.4L, 3}, {-1.3L, -2}, {-2, -2}, {-3, -4}, {2, 2},  {3, 4},
      {0.2L, 1}, {-0.2L, -1}, {1.5L, 2}, {-4.5L, -5}, {32766.6L, 32767},
  };
  for (const IntCase& c : cases) {
    EXPECT_EQ(RoundAway(Opaque(c.x)), c.expected) << static_cast<double>(c.x);
  }
  EXPECT_FALSE(TakeFpuError());
}

TEST_F(ExtMathTest, RoundAwayBeyondSixteenBitsIsAnInvalidConversion) {
  // The result no longer fits in 16 bits, so the conversion yields -32768 and records the invalid
  // operation instead of clamping.
  EXPECT_EQ(RoundAway(Opaque(40000)), -32768);
  EXPECT_TRUE(TakeFpuError());
}

TEST_F(ExtMathTest, RoundClampLongHasSymmetricBounds) {
  const IntCase cases[] = {
      {-3e9L, -2147483647}, {3e9L, 2147483647},          {-2147483647.4L, -2147483647},
      {2147483647.4L, 2147483647}, {2.5L, 2},             {3.5L, 4},
      {-2.5L, -2},          {-kInf, -2147483647},        {kInf, 2147483647},
  };
  for (const IntCase& c : cases) {
    EXPECT_EQ(RoundClampLong(Opaque(c.x)), c.expected) << static_cast<double>(c.x);
  }
  EXPECT_FALSE(TakeFpuError());
}

TEST_F(ExtMathTest, RoundClampIntHasTheTwosComplementBounds) {
  const IntCase cases[] = {
      {-40000, -32768}, {40000, 32767}, {-32768.4L, -32768}, {32767.4L, 32767},
      {0.5L, 0},        {1.5L, 2},      {-1.5L, -2},         {1e4000L, 32767},
  };
  for (const IntCase& c : cases) {
    EXPECT_EQ(RoundClampInt(Opaque(c.x)), c.expected) << static_cast<double>(c.x);
  }
  EXPECT_FALSE(TakeFpuError());
}

TEST_F(ExtMathTest, TruncClampIntTruncatesTowardZero) {
  const IntCase cases[] = {
      {-2.7L, -2}, {2.7L, 2}, {-0.9L, 0}, {1e10L, 32767}, {-1e10L, -32768}, {-32768.9L, -32768},
      {32767.9L, 32767},
  };
  for (const IntCase& c : cases) {
    EXPECT_EQ(TruncClampInt(Opaque(c.x)), c.expected) << static_cast<double>(c.x);
  }
  EXPECT_FALSE(TakeFpuError());
}

TEST_F(ExtMathTest, RoundClampScreenKeepsPixelsNearTheScreen) {
  const IntCase cases[] = {
      {700.2L, 650}, {-12, -10}, {650.4L, 650}, {-10.4L, -10}, {649.5L, 650},
      {100.5L, 100}, {-1e300L, -10}, {kInf, 650},
  };
  for (const IntCase& c : cases) {
    EXPECT_EQ(RoundClampScreen(Opaque(c.x)), c.expected) << static_cast<double>(c.x);
  }
  EXPECT_FALSE(TakeFpuError());
}

TEST_F(ExtMathTest, ConversionsOfNaNGiveTheLowerBoundAndAreRecorded) {
  // Each conversion maps NaN to its lower bound and records the invalid operation, so the record
  // is taken after every call.
  EXPECT_EQ(TruncClampInt(Opaque(kNaN)), -32768);
  EXPECT_TRUE(TakeFpuError());
  EXPECT_EQ(RoundClampInt(Opaque(kNaN)), -32768);
  EXPECT_TRUE(TakeFpuError());
  EXPECT_EQ(RoundClampLong(Opaque(kNaN)), -2147483647);
  EXPECT_TRUE(TakeFpuError());
  EXPECT_EQ(RoundClampScreen(Opaque(kNaN)), -10);
  EXPECT_TRUE(TakeFpuError());
}

TEST_F(ExtMathTest, FloorRoundsTowardMinusInfinity) {
  const struct {
    long double x, expected;
  } cases[] = {
      {-2.5L, -3}, {3, 3}, {2.999L, 2}, {-0.1L, -1}, {0x1p62L + 0.5L, 0x1p62L},
      {1e30L, 1e30L}, {-1e30L, -1e30L}, {LDBL_MAX, LDBL_MAX}, {-kInf, -kInf},
  };
  for (const auto& c : cases) EXPECT_EQ(Floor(Opaque(c.x)), c.expected) << static_cast<double>(c.x);
  // Floor keeps the sign of negative zero.
  EXPECT_TRUE(std::signbit(Floor(Opaque(-0.0L))));
  EXPECT_TRUE(std::isnan(Floor(Opaque(kNaN))));
}

TEST_F(ExtMathTest, FloorLeavesTheRoundingDirectionAsItWas) {
  ASSERT_EQ(std::fesetround(FE_UPWARD), 0);
  const long double down = Floor(Opaque(-2.5L));
  // The mode is read before restoring round-to-nearest, so that it shows what Floor left behind.
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  EXPECT_EQ(down, -3.0L);
  EXPECT_EQ(mode, FE_UPWARD);
  EXPECT_EQ(Floor(Opaque(2.5L)), 2.0L);
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

}  // namespace
}  // namespace qx
