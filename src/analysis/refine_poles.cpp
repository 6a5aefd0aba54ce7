#include "analysis/refine_poles.h"

#include <cmath>

#include "numerics/xmath.h"

namespace qx::refine {
namespace {

bool Within(long double x, long double lo, long double hi) { return x >= lo && x <= hi; }

// A root of a + b x within [lo, hi]; a line that is 0 everywhere counts.
bool LinearRoot(long double a, long double b, long double lo, long double hi) {
  if (b == 0) return a == 0;
  return Within(-a / b, lo, hi);
}

// A root of a + b x + c x^2 within [lo, hi].
bool QuadraticRoot(long double a, long double b, long double c, long double lo, long double hi) {
  if (c == 0) return LinearRoot(a, b, lo, hi);
  const long double disc = b * b - 4 * a * c;
  if (disc < 0) return false;
  // The root of larger magnitude first, then the other from the product,
  // so that neither suffers cancellation.
  const long double q = -(b + (b < 0 ? -sqrtl(disc) : sqrtl(disc))) / 2;
  const long double r1 = q / c;
  const long double r2 = q != 0 ? a / q : r1;
  return Within(r1, lo, hi) || Within(r2, lo, hi);
}

}  // namespace

bool PoleInside(FitId fit, std::span<const long double> c, long double x_min, long double x_max) {
  const bool zero_inside = Within(0, x_min, x_max);
  switch (fit) {
    case 6: case 8: case 13: case 16: case 17: case 22: case 25:
      return zero_inside;
    case 10:
    case 15:
      return LinearRoot(c[0], c[1], x_min, x_max);
    case 11:
      return QuadraticRoot(c[0], c[1], c[2], x_min, x_max);
    case 14:
      // A + B ln x = 0 at x = e^(-A/B), and ln x is undefined from 0 down.
      if (zero_inside) return true;
      if (c[1] == 0) return c[0] == 0;
      return Within(xm::Exp(-c[0] / c[1]), x_min, x_max);
    case 24: {
      // A (x + B)^2 + C = 0 at x = -B +- sqrt(-C / A).
      if (c[0] == 0) return c[2] == 0;
      const long double s = -c[2] / c[0];
      if (s < 0) return false;
      const long double r = sqrtl(s);
      return Within(-c[1] - r, x_min, x_max) || Within(-c[1] + r, x_min, x_max);
    }
    case 27:
      return c[1] == 0;
    default:
      return false;
  }
}

}  // namespace qx::refine
