/*
 * Computes y' for a fit number from the shared CurrentFit coefficients, one fixed expression per
 * case, so callers must load CurrentFit before calling. Fit 9 instead sums the PolyCoef table
 * through Polynomial. Several cases call Exp and Ln directly and so skip Power's rules for zero
 * and negative bases.
 */
#include "numerics/evaluate.h"

#include <cmath>

#include "numerics/ext_math.h"
#include "numerics/xmath.h"

namespace qx {

CoefficientSet CurrentFit;
std::array<long double, kMaxPolyCoefficients + 1> PolyCoef{};

namespace {

long double Polynomial(long double x) {
  // The count is stored as a real; a table holds at most 20 coefficients,
  // so a larger count cannot reach past its end.
  int n = RoundClampInt(PolyCoef[0]);
  // A count of zero or below runs no terms and gives 0; e.g. PolyCoef[0] = 3 sums c1 + c2·x +
  // c3·x², lowest power first.
  if (n > kMaxPolyCoefficients) n = kMaxPolyCoefficients;
  long double sum = 0;
  for (int i = 1; i <= n; ++i) sum = (Power(x, i - 1) * PolyCoef[i]) + sum;
  return sum;
}

}  // namespace

long double Evaluate(int fitId, long double x) {
  const long double A = CurrentFit.A;
  const long double B = CurrentFit.B;
  const long double C = CurrentFit.C;
  switch (fitId) {
    case 1: return (B * x) + A;
    case 2: return ((B * x) + A) + ((x * x) * C);
    case 3: return Power(x, B) * A;
    case 4: return Power(kEulerE, B * x) * A;
    case 5: return (xm::Ln(x) * B) + A;
    case 6: return (B / x) + A;
    // Ln(A) and Ln(x) are taken directly, so A ≤ 0 or x ≤ 0 gives Ln's NaN or -inf instead of
    // Power's rules.
    case 7: return xm::Exp(xm::Ln(A) + ((B * x) * xm::Ln(x)));
    case 8: return Power(B, 1 / x);
    case 9: return Polynomial(x);
    case 10: return 1 / ((B * x) + A);
    case 11: return 1 / (((B * x) + A) + ((x * x) * C));
    case 12: return xm::Exp(xm::Ln(B) * x) * A;
    case 13: return xm::Exp(B / x) * A;
    case 14: return 1 / ((xm::Ln(x) * B) + A);
    case 15: return x / ((B * x) + A);
    case 16: return xm::Exp(xm::Ln(A) + ((B / x) * xm::Ln(x)));
    case 17: return ((B * x) + A) + (C / (x * x));
    case 18: return xm::Exp(((B / x) + A) + (xm::Ln(x) * C));
    case 19: return (1 - (xm::Exp(-x) * B)) * A;
    case 20: return (xm::Sin(x + C) * B) + A;
    case 21: return xm::Exp(-((x - B) * (x - B)) / ((C * C) * 2)) * A;
    case 22: return ((B / x) + A) + (C / (x * x));
    case 23: return (Power(B, x) * A) * Power(x, C);
    case 24: return 1 / ((((x + B) * (x + B)) * A) + C);
    case 25: return (Power(B, 1 / x) * A) * Power(x, C);
    case 26: {
      const long double lx = xm::Ln(x);
      return xm::Exp(((lx - B) * (lx - B)) / C) * A;
    }
    case 27: return (Power(x / B, C) * A) * xm::Exp(x / B);
    case 28: return (Power(x, B) * A) * Power(1 - x, C);
    default: return 0;
  }
}

}  // namespace qx
