// Whether a step of the refinement would carry a pole of the curve into the
// data: every kind of pole, with the degenerate coefficients that make a
// denominator vanish everywhere.

#include "analysis/refine_poles.h"

#include <gtest/gtest.h>

#include <vector>

namespace qx::refine {
namespace {

TEST(RefinePoles, EveryKindOfPoleAgainstTheDataRange) {
  struct Case {
    int fit;
    std::vector<long double> c;
    long double lo, hi;
    bool inside;
  };
  const Case cases[] = {
      // Forms in 1/x: x = 0, whatever the coefficients.
      {6, {1, 2}, -1, 1, true},
      {6, {1, 2}, 1, 2, false},
      {8, {2}, -1, 1, true},
      {8, {2}, 0.5L, 2, false},
      {13, {1, 1}, -2, 0, true},
      {16, {1, 1}, 0, 3, true},
      {17, {1, 1, 1}, -1, 1, true},
      {22, {1, 1, 1}, 1, 3, false},
      {25, {1, 2, 1}, -3, -1, false},
      {25, {1, 2, 1}, -3, 1, true},
      // 1/(A + B x) and x/(A + B x): the root -A/B, and not x = 0 itself.
      {10, {2, 1}, -3, -1, true},
      {10, {2, 1}, -1, 1, false},
      {10, {0, 1}, -1, 1, true},
      {10, {2, 0}, -1, 1, false},
      {10, {0, 0}, 5, 6, true},
      {15, {1, 2}, -1, 0, true},
      {15, {1, 2}, -0.1L, 1, false},
      // 1/(A + B x + C x^2): both roots; a vanishing C leaves a line.
      {11, {-1, 0, 1}, 0.5L, 2, true},
      {11, {-1, 0, 1}, -2, -0.5L, true},
      {11, {-1, 0, 1}, 2, 3, false},
      {11, {1, 0, 1}, -5, 5, false},
      {11, {1, 2, 0}, -1, 0, true},
      // 1/(A + B ln x): x = e^(-A/B), and nothing from 0 down.
      {14, {1, 1}, 0.1L, 0.5L, true},
      {14, {1, 1}, 0.5L, 2, false},
      {14, {1, 1}, 0, 0.1L, true},
      {14, {0, 0}, 1, 2, true},
      {14, {1, 0}, 1, 2, false},
      // 1/(A (x + B)^2 + C): x = -B +- sqrt(-C/A).
      {24, {1, 0, -1}, 0.5L, 2, true},
      {24, {1, 2, -1}, -4, -2.5L, true},
      {24, {1, 0, 1}, -5, 5, false},
      {24, {0, 1, 0}, 5, 6, true},
      {24, {0, 1, 1}, -5, 5, false},
      // Gamma's x/B has no curve at all when B = 0.
      {27, {1, 0, 1}, 1, 2, true},
      {27, {1, 2, 1}, 1, 2, false},
      // No poles: x = 0 in the data changes nothing.
      {1, {1, 1}, -1, 1, false},
      {3, {1, -1}, -1, 1, false},
      {9, {1, 2, 3}, -1, 1, false},
  };
  for (const Case& k : cases)
    EXPECT_EQ(PoleInside(FitOf(k.fit), k.c, k.lo, k.hi), k.inside)
        << "fit " << k.fit << " over [" << static_cast<double>(k.lo) << ", " << static_cast<double>(k.hi) << "]";
}

}  // namespace
}  // namespace qx::refine
