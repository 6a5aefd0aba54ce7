#include "fit/model_gradient.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "numerics/evaluate.h"
#include "numerics/fpu_guard.h"

namespace qx {
namespace {

struct GradientCase {
  FitId fit;
  std::vector<long double> c;  // as the curve uses them
  std::vector<long double> xs;
};

// Coefficients and x values inside each formula's domain, some with a
// negative base where Power truncates its exponent.
const GradientCase kCases[] = {
    {1, {1.5L, -2.25L}, {-3, 0.5L, 7}},
    {2, {1, 0.5L, -0.125L}, {-2, 0.25L, 9}},
    {3, {2.5L, 1.75L}, {0.3L, 1.4L, 6}},
    {3, {2.5L, 2.5L}, {-1.5L}},
    {4, {3, -0.4L}, {-1, 0.7L, 4}},
    {5, {1, 2}, {0.2L, 3, 50}},
    {6, {1, 2}, {-4, 0.3L, 8}},
    {7, {1.3L, 0.2L}, {0.5L, 2, 5}},
    {8, {4.5L}, {0.8L, 2, 7}},
    {9, {1, -2, 0.5L, 0.25L, -0.03125L}, {-1.5L, 0.5L, 3}},
    {10, {2, 0.5L}, {-1, 1, 6}},
    {11, {2, 0.5L, 0.25L}, {-1, 1, 6}},
    {12, {1.5L, 1.2L}, {-2, 0.5L, 4}},
    {13, {2, 1}, {0.5L, 2, 9}},
    {14, {1, 0.5L}, {0.5L, 2, 9}},
    {15, {0.4L, 1.5L}, {0.1L, 2, 9}},
    {16, {1.7L, 0.3L}, {0.5L, 2, 9}},
    {17, {1, 0.5L, 2}, {0.5L, 2, -3}},
    {18, {0.5L, -0.3L, 0.7L}, {0.5L, 2, 9}},
    {19, {2, 0.8L}, {-1, 0.5L, 3}},
    {20, {1, 2, 0.3L}, {-1, 0.5L, 3}},
    {21, {3, 1.5L, 0.7L}, {0.2L, 1.6L, 2.5L}},
    {22, {1, 0.5L, 2}, {0.5L, 2, -3}},
    {23, {1.5L, 1.1L, 0.6L}, {0.5L, 2, 5}},
    {24, {0.5L, 1, 2}, {-3, 0.5L, 2}},
    {25, {1.5L, 1.1L, 0.6L}, {0.5L, 2, 5}},
    {26, {2, 0.3L, -1.5L}, {0.5L, 2, 5}},
    {27, {1.5L, 2, 0.7L}, {0.5L, 2, 5}},
    {27, {1.5L, -2, 2.7L}, {0.5L, 2}},
    {28, {2, 1.5L, 0.8L}, {0.1L, 0.5L, 0.9L}},
};

void LoadForEvaluate(const GradientCase& k) {
  if (k.fit == kPolynomialFit) {
    PolyCoef.fill(0);
    PolyCoef[0] = static_cast<long double>(k.c.size());
    for (std::size_t i = 0; i < k.c.size(); ++i) PolyCoef[i + 1] = k.c[i];
  } else if (k.fit == 8) {
    CurrentFit = {99, k.c[0], 0};  // A is no part of fit 8's curve
  } else {
    CurrentFit = {k.c[0], k.c[1], k.c.size() > 2 ? k.c[2] : 0};
  }
}

TEST(ModelGradient, ValueIsEvaluateToTheBitForEveryFit) {
  const CoefficientSet saved_fit = CurrentFit;
  const auto saved_poly = PolyCoef;
  for (const GradientCase& k : kCases) {
    ASSERT_EQ(ModelCoefficientCount(k.fit, static_cast<int>(k.c.size())), static_cast<int>(k.c.size()));
    LoadForEvaluate(k);
    std::vector<long double> g(k.c.size());
    for (long double x : k.xs) {
      const long double expected = Evaluate(k.fit, x);
      EXPECT_EQ(ModelValueAndGradient(k.fit, x, k.c, g), expected) << "fit " << k.fit << " x " << (double)x;
      EXPECT_EQ(ModelValue(k.fit, x, k.c), expected) << "fit " << k.fit << " x " << (double)x;
    }
  }
  CurrentFit = saved_fit;
  PolyCoef = saved_poly;
  ResetFpu();
}

TEST(ModelGradient, DerivativesAgreeWithCentralDifferences) {
  for (const GradientCase& k : kCases) {
    std::vector<long double> g(k.c.size());
    for (long double x : k.xs) {
      ModelValueAndGradient(k.fit, x, k.c, g);
      for (std::size_t i = 0; i < k.c.size(); ++i) {
        std::vector<long double> up = k.c, down = k.c;
        const long double h = 1e-7L * (fabsl(k.c[i]) + 1e-3L);
        up[i] += h;
        down[i] -= h;
        const long double numeric = (ModelValue(k.fit, x, up) - ModelValue(k.fit, x, down)) / (2 * h);
        EXPECT_NEAR(static_cast<double>(g[i]), static_cast<double>(numeric), 1e-8 * (fabsl(numeric) + 1))
            << "fit " << k.fit << " coefficient " << i << " x " << static_cast<double>(x);
      }
    }
  }
  ResetFpu();
}

}  // namespace
}  // namespace qx
