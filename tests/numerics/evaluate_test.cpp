/*
 * Tests Evaluate, which computes the value at x of fit number 1 to 28 from the shared CurrentFit
 * coefficients A, B and C, and of polynomial fit 9 from the PolyCoef table. The fixture saves both
 * globals before each test and restores them afterwards, so tests can overwrite them freely. Each
 * test checks the value and also the side effects: the ExpRangeFlag set by bounded exponentials
 * and the record returned by TakeFpuError. Fit 9 reads its coefficient count from PolyCoef[0] and
 * its coefficients from PolyCoef[1] on.
 */
#include "numerics/evaluate.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "numerics/ext_math.h"
#include "numerics/fpu_guard.h"
#include "numerics/test_values.h"

namespace qx {
namespace {

using testing::Opaque;
using testing::RelativelyClose;

class EvaluateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_fit_ = CurrentFit;
    saved_poly_ = PolyCoef;
    // Zeroing the table sets the polynomial count in PolyCoef[0] to 0, which is why an unfitted
    // polynomial evaluates to 0.
    PolyCoef.fill(0);
    ExpRangeFlag = false;
    // Any exception left pending by an earlier test would otherwise show up in this test's
    // TakeFpuError checks.
    ResetFpu();
  }
  void TearDown() override {
    CurrentFit = saved_fit_;
    PolyCoef = saved_poly_;
    ExpRangeFlag = false;
    ResetFpu();
  }

  // C defaults to 0 for two-coefficient fits.
  static void Load(long double a, long double b, long double c = 0) { CurrentFit = {a, b, c}; }
  static long double At(int fit, long double x) { return Evaluate(fit, Opaque(x)); }

 private:
  CoefficientSet saved_fit_;
  std::array<long double, kMaxPolyCoefficients + 1> saved_poly_;
};

// Every equation against its textbook form at one harmless point; catches a
// swapped coefficient or a wrong function, not the order of operations.
TEST_F(EvaluateTest, EveryFitMatchesItsEquation) {
  const long double A = 2, B = 0.5L, C = 0.25L, x = 0.75L;
  const long double ln = logl(x), e = expl(1.0L);
  const struct {
    int fit;
    long double expected;
  } cases[] = {
      {1, A + B * x},
      {2, A + B * x + C * x * x},
      {3, A * powl(x, B)},
      {4, A * powl(e, B * x)},
      {5, A + B * ln},
      {6, A + B / x},
      {7, A * powl(x, B * x)},
      {8, powl(B, 1 / x)},
      {10, 1 / (A + B * x)},
      {11, 1 / (A + B * x + C * x * x)},
      {12, A * powl(B, x)},
      {13, A * expl(B / x)},
      {14, 1 / (A + B * ln)},
      {15, x / (A + B * x)},
      {16, A * powl(x, B / x)},
      {17, A + B * x + C / (x * x)},
      {18, expl(A + B / x) * powl(x, C)},
      {19, A * (1 - B * expl(-x))},
      {20, A + B * sinl(x + C)},
      {21, A * expl(-(x - B) * (x - B) / (2 * C * C))},
      {22, A + B / x + C / (x * x)},
      {23, A * powl(B, x) * powl(x, C)},
      {24, 1 / (A * (x + B) * (x + B) + C)},
      {25, A * powl(B, 1 / x) * powl(x, C)},
      {26, A * expl((ln - B) * (ln - B) / C)},
      {27, A * powl(x / B, C) * expl(x / B)},
      {28, A * powl(x, B) * powl(1 - x, C)},
  };
  // All cases share one coefficient set, so the table only needs x and the fit number.
  Load(A, B, C);
  for (const auto& c : cases) {
    EXPECT_TRUE(RelativelyClose(At(c.fit, x), c.expected, 1e-16L)) << "fit " << c.fit;
  }
  EXPECT_FALSE(TakeFpuError());
  EXPECT_FALSE(ExpRangeFlag);
}

// The operands are chosen so that only the written order gives this result:
// 1E20 + 1 rounds back to 1E20 in extended precision.
TEST_F(EvaluateTest, SumsAreTakenInTheirWrittenOrder) {
  // With x = 1, fit 2 computes (1 + 1E20) - 1E20. Because the 1 is lost in the first sum, the
  // result is 0, while any other order would give 1.
  Load(1, 1e20L, -1e20L);
  EXPECT_EQ(At(2, 1), 0.0L);
  EXPECT_EQ(At(17, 1), 0.0L);
  EXPECT_EQ(At(22, 1), 0.0L);
}

TEST_F(EvaluateTest, FitFourRaisesTheEighteenDigitConstantThroughPower) {
  Load(1, 1);
  const long double written_e = Opaque(2.71828182845904523L);
  // The value is expected to come from exp(ln(written constant) * B * x), which is the Power path,
  // rather than from a direct exponential.
  EXPECT_EQ(At(4, 1), expl(logl(written_e) * Opaque(1)));
  EXPECT_NE(At(4, 1), expl(Opaque(1))) << "the constant is not the nearest value to e";

  // B * x = 20000 is above the exponential's bound, so the result is the value at the 11000 bound
  // and the range flag is set instead of an overflow being recorded.
  EXPECT_EQ(At(4, 20000), expl(Opaque(11000)));
  EXPECT_TRUE(ExpRangeFlag) << "fit 4's exponential is bounded";
  EXPECT_FALSE(TakeFpuError());
}

TEST_F(EvaluateTest, PlainExponentialsOverflowAndAreRecorded) {
  // Fit 13 computes A * exp(B / x) = exp(20000) without a bound, so it overflows to infinity and
  // the overflow is recorded.
  Load(1, 20000);
  EXPECT_TRUE(std::isinf(At(13, 1)));
  EXPECT_FALSE(ExpRangeFlag);
  EXPECT_TRUE(TakeFpuError());
}

TEST_F(EvaluateTest, DocumentedValues) {
  const struct {
    const char* what;
    int fit;
    long double a, b, c, x, expected;
  } cases[] = {
      {"linear", 1, 1, 2, 0, 3, 7},
      {"power of a negative x truncates the exponent", 3, 1, 1.5L, 0, -8, -8},
      {"power at zero", 3, 1, 1.5L, 0, 0, 0},
      {"power 0^0 is 1", 3, 5, 0, 0, 0, 5},
      {"root ignores A", 8, 123, 4, 0, 2, 2},
      {"modified exponential is A exp(B/x)", 13, 2, 1, 0, 2, 2 * expl(0.5L)},
      {"beta at x = 1, C > 0", 28, 3, 2, 0.5L, 1, 0},
      {"beta at x = 1, C < 0", 28, 3, 2, -0.5L, 1, 0},
  };
  for (const auto& c : cases) {
    Load(c.a, c.b, c.c);
    EXPECT_TRUE(RelativelyClose(At(c.fit, c.x), c.expected, 1e-17L)) << c.what;
  }
  // B = 0 at x = 0 takes the 0^0 = 1 rule, giving A = 5 exactly and not merely close.
  Load(5, 0);
  EXPECT_EQ(At(3, 0), 5.0L);
  EXPECT_FALSE(TakeFpuError());
}

TEST_F(EvaluateTest, HyperbolicAtZeroRecordsTheDivision) {
  Load(1, 2);
  At(6, 0);
  EXPECT_TRUE(TakeFpuError());
}

TEST_F(EvaluateTest, FitNumbersOutsideTheCatalogGiveZero) {
  Load(1, 2, 3);
  // Numbers outside 1 to 28, including negatives and values beyond a byte, evaluate to 0 without
  // raising anything.
  for (int fit : {0, 29, -1, 256}) EXPECT_EQ(At(fit, 2), 0.0L) << fit;
  EXPECT_FALSE(TakeFpuError());
}

TEST_F(EvaluateTest, PolynomialSumsAscendingPowers) {
  // PolyCoef[0] is the count, so the polynomial is 1 + 2x + 3x^2. At x = 2 this is 1 + 4 + 12 =
  // 17, and at x = -1 it is 1 - 2 + 3 = 2.
  PolyCoef[0] = 3;
  PolyCoef[1] = 1;
  PolyCoef[2] = 2;
  PolyCoef[3] = 3;
  EXPECT_EQ(At(9, 0), 1.0L);
  EXPECT_EQ(At(9, -1), 2.0L);
  EXPECT_TRUE(RelativelyClose(At(9, 2), 17, 1e-17L));
  EXPECT_FALSE(TakeFpuError());
}

TEST_F(EvaluateTest, PolynomialBeforeAnyFitIsZero) {
  for (long double x : {0.0L, -3.0L, 1e10L}) EXPECT_EQ(At(9, x), 0.0L);
}

TEST_F(EvaluateTest, PolynomialCountIsRoundedAndBounded) {
  PolyCoef.fill(1);
  PolyCoef[0] = 2.5L;  // ties to even: 2 coefficients
  // With two coefficients of 1, the value at x = 3 is 1 + 3 = 4.
  EXPECT_TRUE(RelativelyClose(At(9, 3), 4, 1e-17L));
  PolyCoef[0] = -4;
  // A negative count sums no terms.
  EXPECT_EQ(At(9, 3), 0.0L);
  // A count beyond the table's 20 coefficients must not read past its end.
  PolyCoef[0] = 1e6L;
  // Twenty coefficients of 1 at x = 1 sum to 20, so the count was clamped to 20.
  EXPECT_EQ(At(9, 1), 20.0L);
}

}  // namespace
}  // namespace qx
