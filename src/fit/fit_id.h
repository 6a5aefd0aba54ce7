#pragma once
// The numbers of the 28 fits, as users know them from menus, reports and the
// command line. Fit 9 is the polynomial of the user's order; the others are
// fixed models solved in every fitting run.

#include <cstddef>
#include <iosfwd>
#include <optional>

namespace qx {

enum class FitId : int {
  None = 0,  // "no fit", e.g. no best fit yet
  Linear = 1,
  Quadratic,
  Power,
  Exponential,
  Logarithm,
  Hyperbolic,
  SuperGeometric,
  Root,
  Polynomial,
  ReciprocalLine,
  ReciprocalQuadratic,
  ModifiedPower,
  ModifiedExponential,
  ReciprocalLogarithm,
  ReciprocalHyperbolic,
  ModifiedGeometric,
  HeatCapacity,
  VaporPressure,
  ExponentialStep,
  Sinusoidal,
  Gaussian,
  Inverse,
  Hoerl,
  Cauchy,
  ModifiedHoerl,
  LogNormal,
  Gamma,
  Beta,
};

inline constexpr FitId kFirstFit = FitId::Linear;
inline constexpr FitId kLastFit = FitId::Beta;
inline constexpr FitId kPolynomialFit = FitId::Polynomial;
inline constexpr int kFitCount = 28;

// The number users see, and the index of the fit in per-fit arrays.
constexpr int Number(FitId fit) { return static_cast<int>(fit); }
constexpr std::size_t Index(FitId fit) { return static_cast<std::size_t>(fit); }

// The fit of number n (any int; FitId::None stands for "none"), unchecked.
constexpr FitId FitOf(int n) { return static_cast<FitId>(n); }

// True for 1..28.
constexpr bool IsFit(FitId fit) { return fit >= kFirstFit && fit <= kLastFit; }

// The fit of a number typed or read from a file, when it is one of 1..28.
constexpr std::optional<FitId> CheckedFit(int n) {
  if (n < Number(kFirstFit) || n > Number(kLastFit)) return std::nullopt;
  return FitOf(n);
}

// Walking the fits in number order: for (FitId f = kFirstFit; f <= kLastFit; ++f).
constexpr FitId& operator++(FitId& fit) { return fit = FitOf(Number(fit) + 1); }

// Writes the number, as messages and test failures show a fit.
std::ostream& operator<<(std::ostream& out, FitId fit);

}  // namespace qx
