#pragma once
// The equation of every fit, written once.
//
// Formula<F>(m) computes y' of fit F from operands that `m` supplies, so that
// the evaluation anywhere in the program (fit/evaluate.h) and the fitting
// run's residual pass (which takes the logarithms of x and of the
// coefficients once per pair or once per pass instead of once per fit) run
// the same operations in the same order and agree bit for bit.
//
// Each equation keeps one fixed order of operations, since results are
// compared digit for digit. An operand source M provides:
//   X(), A(), B(), C()  x and the coefficients;
//   LnX(), LnA(), LnB() their natural logarithms (computed or taken ahead);
//   PowX(e), PowB(e)    Power(x, e), Power(B, e) (numerics/ext_math.h), or
//                       the same from the logarithm taken ahead;
//   PowE(e)             Power(kEulerE, e);
//   Polynomial()        the polynomial fit's value at x.

#include "fit/fit_id.h"
#include "numerics/ext_math.h"
#include "numerics/xmath.h"

namespace qx {

// Euler's number as the program has always written it, to 18 significant
// digits; it is not the nearest extended value to e, and fit 4's results
// depend on the difference. Fit 4 raises it with Power.
inline constexpr long double kEulerE = 2.71828182845904523L;

template <FitId F, class M>
[[gnu::always_inline]] inline long double Formula(const M& m) {
  using enum FitId;
  if constexpr (F == Linear) {
    return (m.B() * m.X()) + m.A();
  } else if constexpr (F == Quadratic) {
    return ((m.B() * m.X()) + m.A()) + ((m.X() * m.X()) * m.C());
  } else if constexpr (F == Power) {
    return m.PowX(m.B()) * m.A();
  } else if constexpr (F == Exponential) {
    return m.PowE(m.B() * m.X()) * m.A();
  } else if constexpr (F == Logarithm) {
    return (m.LnX() * m.B()) + m.A();
  } else if constexpr (F == Hyperbolic) {
    return (m.B() / m.X()) + m.A();
  } else if constexpr (F == SuperGeometric) {
    return xm::Exp(m.LnA() + ((m.B() * m.X()) * m.LnX()));
  } else if constexpr (F == Root) {
    return m.PowB(1 / m.X());
  } else if constexpr (F == Polynomial) {
    return m.Polynomial();
  } else if constexpr (F == ReciprocalLine) {
    return 1 / ((m.B() * m.X()) + m.A());
  } else if constexpr (F == ReciprocalQuadratic) {
    return 1 / (((m.B() * m.X()) + m.A()) + ((m.X() * m.X()) * m.C()));
  } else if constexpr (F == ModifiedPower) {
    return xm::Exp(m.LnB() * m.X()) * m.A();
  } else if constexpr (F == ModifiedExponential) {
    return xm::Exp(m.B() / m.X()) * m.A();
  } else if constexpr (F == ReciprocalLogarithm) {
    return 1 / ((m.LnX() * m.B()) + m.A());
  } else if constexpr (F == ReciprocalHyperbolic) {
    return m.X() / ((m.B() * m.X()) + m.A());
  } else if constexpr (F == ModifiedGeometric) {
    return xm::Exp(m.LnA() + ((m.B() / m.X()) * m.LnX()));
  } else if constexpr (F == HeatCapacity) {
    return ((m.B() * m.X()) + m.A()) + (m.C() / (m.X() * m.X()));
  } else if constexpr (F == VaporPressure) {
    return xm::Exp(((m.B() / m.X()) + m.A()) + (m.LnX() * m.C()));
  } else if constexpr (F == ExponentialStep) {
    return (1 - (xm::Exp(-m.X()) * m.B())) * m.A();
  } else if constexpr (F == Sinusoidal) {
    return (xm::Sin(m.X() + m.C()) * m.B()) + m.A();
  } else if constexpr (F == Gaussian) {
    return xm::Exp(-((m.X() - m.B()) * (m.X() - m.B())) / ((m.C() * m.C()) * 2)) * m.A();
  } else if constexpr (F == Inverse) {
    return ((m.B() / m.X()) + m.A()) + (m.C() / (m.X() * m.X()));
  } else if constexpr (F == Hoerl) {
    return (m.PowB(m.X()) * m.A()) * m.PowX(m.C());
  } else if constexpr (F == Cauchy) {
    return 1 / ((((m.X() + m.B()) * (m.X() + m.B())) * m.A()) + m.C());
  } else if constexpr (F == ModifiedHoerl) {
    return (m.PowB(1 / m.X()) * m.A()) * m.PowX(m.C());
  } else if constexpr (F == LogNormal) {
    const long double lx = m.LnX();
    return xm::Exp(((lx - m.B()) * (lx - m.B())) / m.C()) * m.A();
  } else if constexpr (F == Gamma) {
    return (qx::Power(m.X() / m.B(), m.C()) * m.A()) * xm::Exp(m.X() / m.B());
  } else if constexpr (F == Beta) {
    return (m.PowX(m.B()) * m.A()) * qx::Power(1 - m.X(), m.C());
  } else {
    return 0;
  }
}

}  // namespace qx
