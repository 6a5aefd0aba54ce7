/*
 * Tests the MPFR harness at points where the ulp grid changes: normal and subnormal results of
 * exp, and logarithms of subnormals and of arguments around one. The rounded value must be within
 * half an ulp and both its neighbours must be between half and one and a half ulps away. Further
 * tests check that overflow to infinity counts as correct rounding, and that Check counts a result
 * that is not correctly rounded.
 */
#include "numerics/mpfr_reference.h"

#include <cfloat>
#include <cmath>

#include <gtest/gtest.h>

namespace qx::testing {
namespace {

struct Point {
  const char* name;
  MpfrFunction function;
  long double x;
};

// The measure must hold where the grid changes: normal results, subnormal
// results (ulp fixed at 2^-16445) and arguments near a result of zero.
const Point kPoints[] = {
    {"ExpOfOne", mpfr_exp, 1.0L},
    {"ExpWithSubnormalResult", mpfr_exp, -11390.25L},
    {"ExpJustAboveTheNormalRange", mpfr_exp, -11355.0L},
    {"LnOfSubnormal", mpfr_log, 0x1.234p-16400L},
    {"LnJustAboveOne", mpfr_log, 1.0L + 0x1p-63L},
    {"LnJustBelowOne", mpfr_log, 1.0L - 0x1p-64L},
};

TEST(MpfrReferenceTest, CorrectlyRoundedIsWithinHalfAnUlpAndItsNeighboursAboutOneUlpOff) {
  for (const Point& p : kPoints) {
    SCOPED_TRACE(p.name);
    MpfrReference ref(p.function);
    const long double rounded = ref.CorrectlyRounded(p.x);
    ASSERT_TRUE(std::isfinite(rounded));
    EXPECT_LE(ref.UlpError(p.x, rounded), 0.5);
    // Each neighbour is one grid step away, so its error lies just above 0.5 ulp and below 1.5
    // ulp.
    for (const long double neighbour : {std::nextafter(rounded, LDBL_MAX), std::nextafter(rounded, -LDBL_MAX)}) {
      const double error = ref.UlpError(p.x, neighbour);
      EXPECT_GT(error, 0.5);
      EXPECT_LT(error, 1.5);
    }
  }
}

TEST(MpfrReferenceTest, OverflowToInfinityIsTheCorrectRounding) {
  MpfrReference ref(mpfr_exp);
  // ln(2^16384) is about 11356.52, so exp(11357) lies beyond 2^16384 and rounds to infinity.
  EXPECT_EQ(ref.CorrectlyRounded(11357.0L), HUGE_VALL);
  EXPECT_EQ(ref.UlpError(11357.0L, HUGE_VALL), 0);
  // LDBL_MAX falls short of the infinity, which stands for 2^16384, so its error is more than one
  // ulp.
  EXPECT_GT(ref.UlpError(11357.0L, LDBL_MAX), 1);
}

TEST(MpfrReferenceTest, SummaryCountsResultsThatAreNotCorrectlyRounded) {
  MpfrReference ref(mpfr_exp);
  const long double x = 0.5L;
  const long double rounded = ref.CorrectlyRounded(x);
  ref.Check(x, rounded);
  // The neighbour toward zero is more than half an ulp off, so only the first of the two checks
  // counts as correctly rounded.
  ref.Check(x, std::nextafter(rounded, 0.0L));
  EXPECT_EQ(ref.count(), 2u);
  EXPECT_EQ(ref.correctly_rounded(), 1u);
  EXPECT_GT(ref.max_ulps(), 0.5);
  EXPECT_EQ(ref.worst_argument(), x);
}

}  // namespace
}  // namespace qx::testing
