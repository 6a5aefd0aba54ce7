/*
 * Checks ModelValueAndGradient and ModelValue against the session's Evaluate for each case in a
 * table. The first test loads a case's coefficients into the session and expects both functions to
 * return exactly the bits Evaluate returns. The second compares each gradient entry with a central
 * difference of ModelValue. Each test clears the floating-point state at its end.
 */
#include "fit/fit_session.h"
#include "fit/model_gradient.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "fit/evaluate.h"
#include "numerics/fpu_guard.h"

namespace qx {
namespace {

// One fit, its coefficients in the order the model functions take them, and the x values to test
// it at; the vector's length fixes the gradient's size.
struct GradientCase {
  FitId fit;
  std::vector<long double> c;  // as the curve uses them
  std::vector<long double> xs;
};

// Coefficients and x values inside each formula's domain, some with a
// negative base where Power truncates its exponent.
const GradientCase kCases[] = {
    {qx::FitOf(1), {1.5L, -2.25L}, {-3, 0.5L, 7}},
    {qx::FitOf(2), {1, 0.5L, -0.125L}, {-2, 0.25L, 9}},
    {qx::FitOf(3), {2.5L, 1.75L}, {0.3L, 1.4L, 6}},
    {qx::FitOf(3), {2.5L, 2.5L}, {-1.5L}},
    {qx::FitOf(4), {3, -0.4L}, {-1, 0.7L, 4}},
    {qx::FitOf(5), {1, 2}, {0.2L, 3, 50}},
    {qx::FitOf(6), {1, 2}, {-4, 0.3L, 8}},
    {qx::FitOf(7), {1.3L, 0.2L}, {0.5L, 2, 5}},
    {qx::FitOf(8), {4.5L}, {0.8L, 2, 7}},
    {qx::FitOf(9), {1, -2, 0.5L, 0.25L, -0.03125L}, {-1.5L, 0.5L, 3}},
    {qx::FitOf(10), {2, 0.5L}, {-1, 1, 6}},
    {qx::FitOf(11), {2, 0.5L, 0.25L}, {-1, 1, 6}},
    {qx::FitOf(12), {1.5L, 1.2L}, {-2, 0.5L, 4}},
    {qx::FitOf(13), {2, 1}, {0.5L, 2, 9}},
    {qx::FitOf(14), {1, 0.5L}, {0.5L, 2, 9}},
    {qx::FitOf(15), {0.4L, 1.5L}, {0.1L, 2, 9}},
    {qx::FitOf(16), {1.7L, 0.3L}, {0.5L, 2, 9}},
    {qx::FitOf(17), {1, 0.5L, 2}, {0.5L, 2, -3}},
    {qx::FitOf(18), {0.5L, -0.3L, 0.7L}, {0.5L, 2, 9}},
    {qx::FitOf(19), {2, 0.8L}, {-1, 0.5L, 3}},
    {qx::FitOf(20), {1, 2, 0.3L}, {-1, 0.5L, 3}},
    {qx::FitOf(21), {3, 1.5L, 0.7L}, {0.2L, 1.6L, 2.5L}},
    {qx::FitOf(22), {1, 0.5L, 2}, {0.5L, 2, -3}},
    {qx::FitOf(23), {1.5L, 1.1L, 0.6L}, {0.5L, 2, 5}},
    {qx::FitOf(24), {0.5L, 1, 2}, {-3, 0.5L, 2}},
    {qx::FitOf(25), {1.5L, 1.1L, 0.6L}, {0.5L, 2, 5}},
    {qx::FitOf(26), {2, 0.3L, -1.5L}, {0.5L, 2, 5}},
    {qx::FitOf(27), {1.5L, 2, 0.7L}, {0.5L, 2, 5}},
    {qx::FitOf(27), {1.5L, -2, 2.7L}, {0.5L, 2}},
    {qx::FitOf(28), {2, 1.5L, 0.8L}, {0.1L, 0.5L, 0.9L}},
};

// Maps a case's coefficient vector onto the session fields Evaluate reads: the polynomial array or
// the current fit's A, B, C.
void LoadForEvaluate(FitSession& session, const GradientCase& k) {
  if (k.fit == kPolynomialFit) {
    // Clearing first drops terms left by an earlier, longer case; a five-coefficient case then
    // gives PolyCoef[0] = 5 and the five values in PolyCoef[1..5].
    session.PolyCoef.fill(0);
    session.PolyCoef[0] = static_cast<long double>(k.c.size());
    for (std::size_t i = 0; i < k.c.size(); ++i) session.PolyCoef[i + 1] = k.c[i];
  } else if (k.fit == qx::FitOf(8)) {
    // The single coefficient goes in B; a filler of 99 in A would change the value if the curve
    // ever read it.
    session.CurrentFit = {99, k.c[0], 0};  // A is no part of fit 8's curve
  } else {
    // Two-coefficient cases get C = 0.
    session.CurrentFit = {k.c[0], k.c[1], k.c.size() > 2 ? k.c[2] : 0};
  }
}

TEST(ModelGradient, ValueIsEvaluateToTheBitForEveryFit) {
  FitSession session;
  for (const GradientCase& k : kCases) {
    // The table's coefficient count must be the count the model expects, or g would be the wrong
    // size.
    ASSERT_EQ(ModelCoefficientCount(k.fit, static_cast<int>(k.c.size())), static_cast<int>(k.c.size()));
    LoadForEvaluate(session, k);
    std::vector<long double> g(k.c.size());
    for (long double x : k.xs) {
      const long double expected = session.Evaluate(k.fit, x);
      // Exact equality: the gradient path must not change the value even in its last bit.
      EXPECT_EQ(ModelValueAndGradient(k.fit, x, k.c, g), expected) << "fit " << k.fit << " x " << (double)x;
      EXPECT_EQ(ModelValue(k.fit, x, k.c), expected) << "fit " << k.fit << " x " << (double)x;
    }
  }
  // Clears any floating-point exception state the evaluations left, so later tests start clean.
  ResetFpu();
}

TEST(ModelGradient, DerivativesAgreeWithCentralDifferences) {
  for (const GradientCase& k : kCases) {
    std::vector<long double> g(k.c.size());
    for (long double x : k.xs) {
      ModelValueAndGradient(k.fit, x, k.c, g);
      for (std::size_t i = 0; i < k.c.size(); ++i) {
        std::vector<long double> up = k.c, down = k.c;
        // The step follows the coefficient's size, with a floor so a zero coefficient still moves:
        // c = 2 gives h = 1e-7 × 2.001 = 2.001e-7.
        const long double h = 1e-7L * (fabsl(k.c[i]) + 1e-3L);
        up[i] += h;
        down[i] -= h;
        const long double numeric = (ModelValue(k.fit, x, up) - ModelValue(k.fit, x, down)) / (2 * h);
        // The tolerance is relative for large derivatives and about 1e-8 absolute near zero.
        EXPECT_NEAR(static_cast<double>(g[i]), static_cast<double>(numeric), 1e-8 * (fabsl(numeric) + 1))
            << "fit " << k.fit << " coefficient " << i << " x " << static_cast<double>(x);
      }
    }
  }
  ResetFpu();
}

}  // namespace
}  // namespace qx
