#pragma once
// The partial derivatives of every fit's curve with respect to its
// coefficients, for the least-squares refinement; the fit table
// (fit/fit_table.h) points each fit at its ModelGradient<F>.
//
// Each function also returns the curve's value, computed with the same
// operations in the same order as Formula<F> (fit/fit_formulas.h), because
// the derivatives are built from the value and its intermediate terms; a
// test holds the two to the bit. The coefficients come in the order
// fit/model_gradient.h describes.

#include <cstddef>
#include <span>

#include "fit/fit_formulas.h"
#include "fit/fit_id.h"
#include "numerics/ext_math.h"
#include "numerics/xmath.h"

namespace qx {

namespace gradient_detail {

// Power(a, b) with the factors that turn it into its partial derivatives:
// d/da Power(a, b) = value * per_base and d/db Power(a, b) = value *
// per_exponent. A negative base truncates the exponent, so the exponent has
// no derivative there and the base's is that of the integral power.
struct PowerParts {
  long double value, per_base, per_exponent;
};

inline PowerParts PowerWithParts(long double a, long double b) {
  const long double v = Power(a, b);
  if (a > 0) return {v, b / a, xm::Ln(a)};
  if (a == 0) return {v, 0, 0};
  const long double n = TruncClampInt(b);
  return {v, n / a, 0};
}

}  // namespace gradient_detail

// The value of fit F at x with coefficients c and, unless `g` is empty,
// d value / d c[i] into g[i] for every i < c.size().
template <FitId F>
long double ModelGradient(long double x, std::span<const long double> c, std::span<long double> g) {
  using enum FitId;
  using gradient_detail::PowerParts;
  using gradient_detail::PowerWithParts;
  const bool want = !g.empty();
  if constexpr (F == Polynomial) {
    long double sum = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
      const long double p = qx::Power(x, static_cast<long double>(i));
      if (want) g[i] = p;
      sum = (p * c[i]) + sum;
    }
    return sum;
  } else if constexpr (F == Root) {
    const PowerParts p = PowerWithParts(c[0], 1 / x);
    if (want) g[0] = p.value * p.per_base;
    return p.value;
  } else {
    const long double A = c[0];
    const long double B = c[1];
    [[maybe_unused]] const long double C = c.size() > 2 ? c[2] : 0;
    if constexpr (F == Linear) {
      const long double y = (B * x) + A;
      if (want) g[0] = 1, g[1] = x;
      return y;
    } else if constexpr (F == Quadratic) {
      const long double y = ((B * x) + A) + ((x * x) * C);
      if (want) g[0] = 1, g[1] = x, g[2] = x * x;
      return y;
    } else if constexpr (F == Power) {
      const PowerParts p = PowerWithParts(x, B);
      const long double y = p.value * A;
      if (want) g[0] = p.value, g[1] = y * p.per_exponent;
      return y;
    } else if constexpr (F == Exponential) {
      const PowerParts p = PowerWithParts(kEulerE, B * x);
      const long double y = p.value * A;
      if (want) g[0] = p.value, g[1] = (y * p.per_exponent) * x;
      return y;
    } else if constexpr (F == Logarithm) {
      const long double lx = xm::Ln(x);
      const long double y = (lx * B) + A;
      if (want) g[0] = 1, g[1] = lx;
      return y;
    } else if constexpr (F == Hyperbolic) {
      const long double y = (B / x) + A;
      if (want) g[0] = 1, g[1] = 1 / x;
      return y;
    } else if constexpr (F == SuperGeometric) {
      const long double lx = xm::Ln(x);
      const long double y = xm::Exp(xm::Ln(A) + ((B * x) * lx));
      if (want) g[0] = y / A, g[1] = (y * x) * lx;
      return y;
    } else if constexpr (F == ReciprocalLine) {
      const long double y = 1 / ((B * x) + A);
      if (want) g[0] = -(y * y), g[1] = -(y * y) * x;
      return y;
    } else if constexpr (F == ReciprocalQuadratic) {
      const long double y = 1 / (((B * x) + A) + ((x * x) * C));
      if (want) g[0] = -(y * y), g[1] = -(y * y) * x, g[2] = -(y * y) * (x * x);
      return y;
    } else if constexpr (F == ModifiedPower) {
      const long double e = xm::Exp(xm::Ln(B) * x);
      const long double y = e * A;
      if (want) g[0] = e, g[1] = (y * x) / B;
      return y;
    } else if constexpr (F == ModifiedExponential) {
      const long double e = xm::Exp(B / x);
      const long double y = e * A;
      if (want) g[0] = e, g[1] = y / x;
      return y;
    } else if constexpr (F == ReciprocalLogarithm) {
      const long double lx = xm::Ln(x);
      const long double y = 1 / ((lx * B) + A);
      if (want) g[0] = -(y * y), g[1] = -(y * y) * lx;
      return y;
    } else if constexpr (F == ReciprocalHyperbolic) {
      const long double d = (B * x) + A;
      const long double y = x / d;
      if (want) g[0] = -(x / (d * d)), g[1] = -((x * x) / (d * d));
      return y;
    } else if constexpr (F == ModifiedGeometric) {
      const long double lx = xm::Ln(x);
      const long double y = xm::Exp(xm::Ln(A) + ((B / x) * lx));
      if (want) g[0] = y / A, g[1] = (y * lx) / x;
      return y;
    } else if constexpr (F == HeatCapacity) {
      const long double y = ((B * x) + A) + (C / (x * x));
      if (want) g[0] = 1, g[1] = x, g[2] = 1 / (x * x);
      return y;
    } else if constexpr (F == VaporPressure) {
      const long double lx = xm::Ln(x);
      const long double y = xm::Exp(((B / x) + A) + (lx * C));
      if (want) g[0] = y, g[1] = y / x, g[2] = y * lx;
      return y;
    } else if constexpr (F == ExponentialStep) {
      const long double e = xm::Exp(-x);
      const long double y = (1 - (e * B)) * A;
      if (want) g[0] = 1 - (e * B), g[1] = -(e * A);
      return y;
    } else if constexpr (F == Sinusoidal) {
      const long double s = xm::Sin(x + C);
      const long double y = (s * B) + A;
      if (want) g[0] = 1, g[1] = s, g[2] = xm::Cos(x + C) * B;
      return y;
    } else if constexpr (F == Gaussian) {
      const long double d = x - B;
      const long double e = xm::Exp(-(d * d) / ((C * C) * 2));
      const long double y = e * A;
      if (want) g[0] = e, g[1] = (y * d) / (C * C), g[2] = (y * (d * d)) / ((C * C) * C);
      return y;
    } else if constexpr (F == Inverse) {
      const long double y = ((B / x) + A) + (C / (x * x));
      if (want) g[0] = 1, g[1] = 1 / x, g[2] = 1 / (x * x);
      return y;
    } else if constexpr (F == Hoerl) {
      const PowerParts pb = PowerWithParts(B, x);
      const PowerParts px = PowerWithParts(x, C);
      const long double y = (pb.value * A) * px.value;
      if (want) g[0] = pb.value * px.value, g[1] = y * pb.per_base, g[2] = y * px.per_exponent;
      return y;
    } else if constexpr (F == Cauchy) {
      const long double s = x + B;
      const long double y = 1 / (((s * s) * A) + C);
      if (want) g[0] = -(y * y) * (s * s), g[1] = -(y * y) * ((2 * A) * s), g[2] = -(y * y);
      return y;
    } else if constexpr (F == ModifiedHoerl) {
      const PowerParts pb = PowerWithParts(B, 1 / x);
      const PowerParts px = PowerWithParts(x, C);
      const long double y = (pb.value * A) * px.value;
      if (want) g[0] = pb.value * px.value, g[1] = y * pb.per_base, g[2] = y * px.per_exponent;
      return y;
    } else if constexpr (F == LogNormal) {
      const long double d = xm::Ln(x) - B;
      const long double e = xm::Exp((d * d) / C);
      const long double y = e * A;
      if (want) g[0] = e, g[1] = -((y * 2) * d) / C, g[2] = -(y * (d * d)) / (C * C);
      return y;
    } else if constexpr (F == Gamma) {
      const long double u = x / B;
      const PowerParts pu = PowerWithParts(u, C);
      const long double e = xm::Exp(u);
      const long double y = (pu.value * A) * e;
      if (want) g[0] = pu.value * e, g[1] = -((y * (u / B)) * (pu.per_base + 1)), g[2] = y * pu.per_exponent;
      return y;
    } else if constexpr (F == Beta) {
      const PowerParts px = PowerWithParts(x, B);
      const PowerParts pw = PowerWithParts(1 - x, C);
      const long double y = (px.value * A) * pw.value;
      if (want) g[0] = px.value * pw.value, g[1] = y * px.per_exponent, g[2] = y * pw.per_exponent;
      return y;
    } else {
      static_assert(F == None, "a fit without its gradient");
      return 0;
    }
  }
}

}  // namespace qx
