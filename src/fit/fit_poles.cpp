/*
 * Answers two pole questions from each fit's pole rule, with small root helpers used by the range
 * test. DrawnPoles follows the viewer's drawing conventions, so cases it skips (kVanishingB, A =
 * 0) can still count as poles in PoleWithin.
 */
#include "fit/fit_poles.h"

#include <cmath>

#include "numerics/xmath.h"

namespace qx {
namespace {

PolePositions One(long double p) { return {1, {p, 0}}; }
PolePositions Two(long double p1, long double p2) { return {2, {p1, p2}}; }

bool Within(long double x, long double lo, long double hi) { return x >= lo && x <= hi; }

// A root of a + b x within [lo, hi]; a line that is 0 everywhere counts.
bool LinearRoot(long double a, long double b, long double lo, long double hi) {
  // A constant line: a zero constant vanishes everywhere, so any interval holds a root, and a
  // nonzero one never does.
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
  // q is 0 only when b and disc are both 0, a double root, so r2 repeats r1.
  const long double r2 = q != 0 ? a / q : r1;
  return Within(r1, lo, hi) || Within(r2, lo, hi);
}

}  // namespace

PolePositions DrawnPoles(const FitSpec& spec, long double A, long double B, long double C) {
  switch (spec.poles) {
    case PoleRule::kNoPoles:
    case PoleRule::kVanishingB:
      return {};
    case PoleRule::kAtZero:
      return spec.curve == CurveDomain::AllX ? One(0) : PolePositions{};
    case PoleRule::kLinearRoot:
      return A != 0 && B != 0 ? One(-(A / B)) : PolePositions{};
    case PoleRule::kHyperbolicRoot:
      return A != 0 ? One(-A / B) : PolePositions{};
    case PoleRule::kLogRoot:
      // The root of A + B ln x is x = e^(−A/B); for example, A = 2 and B = −1 give e^2 ≈ 7.39.
      return A != 0 ? One(xm::Exp(-A / B)) : PolePositions{};
    case PoleRule::kQuadraticRoots: {
      const long double d = B * B - 4 * A * C;
      // A double root (d = 0), a negative discriminant or a NaN all fail d > 0 and draw nothing.
      if (!(d > 0)) return {};
      if (C == 0) return One(-A / B);
      return Two((-B + sqrtl(d)) / (2 * C), (-B - sqrtl(d)) / (2 * C));
    }
    case PoleRule::kShiftedSquareRoots: {
      // Roots of A(x + B)^2 + C are −B ± sqrt(−C/A); for example, A = 1, B = 0, C = −4 put poles
      // at −2 and 2.
      if (A == 0 || !(-C / A > 0)) return {};
      const long double h = sqrtl(-C / A);
      return Two(-B + h, -B - h);
    }
  }
  return {};
}

bool PoleWithin(const FitSpec& spec, long double A, long double B, long double C, long double lo, long double hi) {
  const bool zero_inside = Within(0, lo, hi);
  switch (spec.poles) {
    case PoleRule::kNoPoles:
      return false;
    case PoleRule::kAtZero:
      return zero_inside;
    case PoleRule::kLinearRoot:
    case PoleRule::kHyperbolicRoot:
      return LinearRoot(A, B, lo, hi);
    case PoleRule::kLogRoot:
      // An interval reaching 0 holds a pole whatever A and B are.
      if (zero_inside) return true;
      if (B == 0) return A == 0;
      return Within(xm::Exp(-A / B), lo, hi);
    case PoleRule::kQuadraticRoots:
      return QuadraticRoot(A, B, C, lo, hi);
    case PoleRule::kShiftedSquareRoots: {
      // With A = 0 the denominator is the constant C, and only C = 0 makes it vanish everywhere.
      if (A == 0) return C == 0;
      const long double s = -C / A;
      if (s < 0) return false;
      const long double r = sqrtl(s);
      return Within(-B - r, lo, hi) || Within(-B + r, lo, hi);
    }
    case PoleRule::kVanishingB:
      return B == 0;
  }
  return false;
}

}  // namespace qx
