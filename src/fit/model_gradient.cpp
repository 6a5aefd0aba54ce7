#include "fit/model_gradient.h"

#include "numerics/evaluate.h"
#include "numerics/ext_math.h"
#include "numerics/xmath.h"

namespace qx {
namespace {

// Power(a, b) with the factors that turn it into its partial derivatives:
// d/da Power(a, b) = value * per_base and d/db Power(a, b) = value *
// per_exponent. A negative base truncates the exponent, so the exponent has
// no derivative there and the base's is that of the integral power.
struct PowerParts {
  long double value, per_base, per_exponent;
};

PowerParts PowerWithParts(long double a, long double b) {
  const long double v = Power(a, b);
  if (a > 0) return {v, b / a, xm::Ln(a)};
  if (a == 0) return {v, 0, 0};
  const long double n = TruncClampInt(b);
  return {v, n / a, 0};
}

long double Polynomial(long double x, std::span<const long double> c, std::span<long double> g, bool want) {
  long double sum = 0;
  for (std::size_t i = 0; i < c.size(); ++i) {
    const long double p = Power(x, static_cast<long double>(i));
    if (want) g[i] = p;
    sum = (p * c[i]) + sum;
  }
  return sum;
}

// One fit's value and, when `want`, its gradient. The value expressions are
// Evaluate's, operation for operation.
long double Compute(FitId fit, long double x, std::span<const long double> c, std::span<long double> g, bool want) {
  if (fit == kPolynomialFit) return Polynomial(x, c, g, want);
  if (fit == 8) {
    const PowerParts p = PowerWithParts(c[0], 1 / x);
    if (want) g[0] = p.value * p.per_base;
    return p.value;
  }
  const long double A = c[0];
  const long double B = c[1];
  const long double C = c.size() > 2 ? c[2] : 0;
  long double y = 0;
  switch (fit) {
    case 1:
      y = (B * x) + A;
      if (want) g[0] = 1, g[1] = x;
      return y;
    case 2:
      y = ((B * x) + A) + ((x * x) * C);
      if (want) g[0] = 1, g[1] = x, g[2] = x * x;
      return y;
    case 3: {
      const PowerParts p = PowerWithParts(x, B);
      y = p.value * A;
      if (want) g[0] = p.value, g[1] = y * p.per_exponent;
      return y;
    }
    case 4: {
      const PowerParts p = PowerWithParts(kEulerE, B * x);
      y = p.value * A;
      if (want) g[0] = p.value, g[1] = (y * p.per_exponent) * x;
      return y;
    }
    case 5: {
      const long double lx = xm::Ln(x);
      y = (lx * B) + A;
      if (want) g[0] = 1, g[1] = lx;
      return y;
    }
    case 6:
      y = (B / x) + A;
      if (want) g[0] = 1, g[1] = 1 / x;
      return y;
    case 7: {
      const long double lx = xm::Ln(x);
      y = xm::Exp(xm::Ln(A) + ((B * x) * lx));
      if (want) g[0] = y / A, g[1] = (y * x) * lx;
      return y;
    }
    case 10: {
      y = 1 / ((B * x) + A);
      if (want) g[0] = -(y * y), g[1] = -(y * y) * x;
      return y;
    }
    case 11: {
      y = 1 / (((B * x) + A) + ((x * x) * C));
      if (want) g[0] = -(y * y), g[1] = -(y * y) * x, g[2] = -(y * y) * (x * x);
      return y;
    }
    case 12: {
      const long double e = xm::Exp(xm::Ln(B) * x);
      y = e * A;
      if (want) g[0] = e, g[1] = (y * x) / B;
      return y;
    }
    case 13: {
      const long double e = xm::Exp(B / x);
      y = e * A;
      if (want) g[0] = e, g[1] = y / x;
      return y;
    }
    case 14: {
      const long double lx = xm::Ln(x);
      y = 1 / ((lx * B) + A);
      if (want) g[0] = -(y * y), g[1] = -(y * y) * lx;
      return y;
    }
    case 15: {
      const long double d = (B * x) + A;
      y = x / d;
      if (want) g[0] = -(x / (d * d)), g[1] = -((x * x) / (d * d));
      return y;
    }
    case 16: {
      const long double lx = xm::Ln(x);
      y = xm::Exp(xm::Ln(A) + ((B / x) * lx));
      if (want) g[0] = y / A, g[1] = (y * lx) / x;
      return y;
    }
    case 17:
      y = ((B * x) + A) + (C / (x * x));
      if (want) g[0] = 1, g[1] = x, g[2] = 1 / (x * x);
      return y;
    case 18: {
      const long double lx = xm::Ln(x);
      y = xm::Exp(((B / x) + A) + (lx * C));
      if (want) g[0] = y, g[1] = y / x, g[2] = y * lx;
      return y;
    }
    case 19: {
      const long double e = xm::Exp(-x);
      y = (1 - (e * B)) * A;
      if (want) g[0] = 1 - (e * B), g[1] = -(e * A);
      return y;
    }
    case 20: {
      const long double s = xm::Sin(x + C);
      y = (s * B) + A;
      if (want) g[0] = 1, g[1] = s, g[2] = xm::Cos(x + C) * B;
      return y;
    }
    case 21: {
      const long double d = x - B;
      const long double e = xm::Exp(-(d * d) / ((C * C) * 2));
      y = e * A;
      if (want) g[0] = e, g[1] = (y * d) / (C * C), g[2] = (y * (d * d)) / ((C * C) * C);
      return y;
    }
    case 22:
      y = ((B / x) + A) + (C / (x * x));
      if (want) g[0] = 1, g[1] = 1 / x, g[2] = 1 / (x * x);
      return y;
    case 23: {
      const PowerParts pb = PowerWithParts(B, x);
      const PowerParts px = PowerWithParts(x, C);
      y = (pb.value * A) * px.value;
      if (want) g[0] = pb.value * px.value, g[1] = y * pb.per_base, g[2] = y * px.per_exponent;
      return y;
    }
    case 24: {
      const long double s = x + B;
      y = 1 / (((s * s) * A) + C);
      if (want) g[0] = -(y * y) * (s * s), g[1] = -(y * y) * ((2 * A) * s), g[2] = -(y * y);
      return y;
    }
    case 25: {
      const PowerParts pb = PowerWithParts(B, 1 / x);
      const PowerParts px = PowerWithParts(x, C);
      y = (pb.value * A) * px.value;
      if (want) g[0] = pb.value * px.value, g[1] = y * pb.per_base, g[2] = y * px.per_exponent;
      return y;
    }
    case 26: {
      const long double d = xm::Ln(x) - B;
      const long double e = xm::Exp((d * d) / C);
      y = e * A;
      if (want) g[0] = e, g[1] = -((y * 2) * d) / C, g[2] = -(y * (d * d)) / (C * C);
      return y;
    }
    case 27: {
      const long double u = x / B;
      const PowerParts pu = PowerWithParts(u, C);
      const long double e = xm::Exp(u);
      y = (pu.value * A) * e;
      if (want) g[0] = pu.value * e, g[1] = -((y * (u / B)) * (pu.per_base + 1)), g[2] = y * pu.per_exponent;
      return y;
    }
    case 28: {
      const PowerParts px = PowerWithParts(x, B);
      const PowerParts pw = PowerWithParts(1 - x, C);
      y = (px.value * A) * pw.value;
      if (want) g[0] = px.value * pw.value, g[1] = y * px.per_exponent, g[2] = y * pw.per_exponent;
      return y;
    }
    default:
      return 0;
  }
}

}  // namespace

int ModelCoefficientCount(FitId fit, int poly_count) {
  if (fit == kPolynomialFit) return poly_count < 0 ? 0 : (poly_count > kMaxModelCoefficients ? kMaxModelCoefficients : poly_count);
  if (fit == 8) return 1;
  return FixedCoefficientCount(fit);
}

long double ModelValueAndGradient(FitId fit, long double x, std::span<const long double> c,
                                  std::span<long double> gradient) {
  return Compute(fit, x, c, gradient, true);
}

long double ModelValue(FitId fit, long double x, std::span<const long double> c) {
  return Compute(fit, x, c, {}, false);
}

}  // namespace qx
