#include "fit/evaluate.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "fit/fit_session.h"
#include "numerics/ext_math.h"
#include "numerics/fpu_guard.h"
#include "numerics/test_values.h"
#include "numerics/xmath.h"

namespace qx {
namespace {

using testing::Opaque;
using testing::RelativelyClose;

class EvaluateTest : public testing::CleanArithmeticTest {
 protected:
  void Load(long double a, long double b, long double c = 0) { session.CurrentFit = {a, b, c}; }
  long double At(int fit, long double x) const { return session.Evaluate(FitOf(fit), Opaque(x)); }

  FitSession session;  // this test's coefficients
};

// Every equation against its textbook form at one harmless point; catches a
// swapped coefficient or a wrong function, not the order of operations. The
// transcendental values were worked out to 25 digits in multiple precision,
// so that they hold whatever library or compiler builds the test.
TEST_F(EvaluateTest, EveryFitMatchesItsEquation) {
  const long double A = 2, B = 0.5L, C = 0.25L, x = 0.75L;
  const struct {
    int fit;
    long double expected;
  } cases[] = {
      {1, A + B * x},
      {2, A + B * x + C * x * x},
      {3, 1.732050807568877293527446L},   // A x^B
      {4, 2.909982829236402672107587L},   // A e^(Bx)
      {5, 1.85615896377410953628039L},    // A + B ln x
      {6, A + B / x},
      {7, 1.795469241026040456590405L},   // A x^(Bx)
      {8, 0.3968502629920498686879264L},  // B^(1/x)
      {10, 1 / (A + B * x)},
      {11, 1 / (A + B * x + C * x * x)},
      {12, 1.1892071150027210667175L},    // A B^x
      {13, 3.895468082109351713278042L},  // A e^(B/x)
      {14, 0.5387469605333316703700193L}, // 1 / (A + B ln x)
      {15, x / (A + B * x)},
      {16, 1.650963624447313341937305L},  // A x^(B/x)
      {17, A + B * x + C / (x * x)},
      {18, 13.39318704993620666067431L},  // e^(A + B/x) x^C
      {19, 1.527633447258985292861953L},  // A (1 - B e^-x)
      {20, 2.420735492403948253326251L},  // A + B sin(x + C)
      {21, 1.213061319425266847207599L},  // A e^(-(x-B)^2 / 2C^2)
      {22, A + B / x + C / (x * x)},
      {23, 1.10668191970032159240879L},   // A B^x x^C
      {24, 1 / (A * (x + B) * (x + B) + C)},
      {25, 0.7386215661526954777250035L}, // A B^(1/x) x^C
      {26, 23.92489071727722948193857L},  // A e^((ln x - B)^2 / C)
      {27, 9.919608527723358366087723L},  // A (x/B)^C e^(x/B)
      {28, 1.224744871391589049098642L},  // A x^B (1-x)^C
  };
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
  Load(1, 1e20L, -1e20L);
  EXPECT_EQ(At(2, 1), 0.0L);
  EXPECT_EQ(At(17, 1), 0.0L);
  EXPECT_EQ(At(22, 1), 0.0L);
}

TEST_F(EvaluateTest, FitFourRaisesTheEighteenDigitConstantThroughPower) {
  Load(1, 1);
  const long double written_e = Opaque(2.71828182845904523L);
  EXPECT_EQ(At(4, 1), xm::Exp(xm::Ln(written_e) * Opaque(1)));
  EXPECT_NE(At(4, 1), xm::Exp(Opaque(1))) << "the constant is not the nearest value to e";

  EXPECT_EQ(At(4, 20000), xm::Exp(Opaque(11000)));
  EXPECT_TRUE(ExpRangeFlag) << "fit 4's exponential is bounded";
  EXPECT_FALSE(TakeFpuError());
}

TEST_F(EvaluateTest, PlainExponentialsOverflowAndAreRecorded) {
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
      {"modified exponential is A exp(B/x)", 13, 2, 1, 0, 2, 3.297442541400256293697302L},
      {"beta at x = 1, C > 0", 28, 3, 2, 0.5L, 1, 0},
      {"beta at x = 1, C < 0", 28, 3, 2, -0.5L, 1, 0},
  };
  for (const auto& c : cases) {
    Load(c.a, c.b, c.c);
    EXPECT_TRUE(RelativelyClose(At(c.fit, c.x), c.expected, 1e-17L)) << c.what;
  }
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
  for (int fit : {0, 29, -1, 256}) EXPECT_EQ(At(fit, 2), 0.0L) << fit;
  EXPECT_FALSE(TakeFpuError());
}

TEST_F(EvaluateTest, PolynomialSumsAscendingPowers) {
  session.PolyCoef[0] = 3;
  session.PolyCoef[1] = 1;
  session.PolyCoef[2] = 2;
  session.PolyCoef[3] = 3;
  EXPECT_EQ(At(9, 0), 1.0L);
  EXPECT_EQ(At(9, -1), 2.0L);
  EXPECT_TRUE(RelativelyClose(At(9, 2), 17, 1e-17L));
  EXPECT_FALSE(TakeFpuError());
}

TEST_F(EvaluateTest, PolynomialBeforeAnyFitIsZero) {
  for (long double x : {0.0L, -3.0L, 1e10L}) EXPECT_EQ(At(9, x), 0.0L);
}

TEST_F(EvaluateTest, PolynomialCountIsRoundedAndBounded) {
  session.PolyCoef.fill(1);
  session.PolyCoef[0] = 2.5L;  // ties to even: 2 coefficients
  EXPECT_TRUE(RelativelyClose(At(9, 3), 4, 1e-17L));
  session.PolyCoef[0] = -4;
  EXPECT_EQ(At(9, 3), 0.0L);
  // A count beyond the table's 20 coefficients must not read past its end.
  session.PolyCoef[0] = 1e6L;
  EXPECT_EQ(At(9, 1), 20.0L);
}

}  // namespace
}  // namespace qx
