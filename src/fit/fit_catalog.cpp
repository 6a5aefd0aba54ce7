#include "fit/fit_catalog.h"

#include <array>

namespace qx {

namespace {

constexpr std::array<std::string_view, kCatalogEntries> kNames = {
    "",
    "Linear",
    "Quadratic",
    "Power",
    "Exponential",
    "Logarithm",
    "Hyberbolic",
    "Super Geometric",
    "Root",
    "Polynomial",
    "Reciprocal Line",
    "Reciprocal Quadratic",
    "Modified Power",
    "Modified Exponential",
    "Reciprocal Logarithm",
    "Reciprocal Hyperbolic",
    "Modified Geometric",
    "Heat Capacity",
    "Vapor Pressure",
    "Exponential Step",
    "Sinusoidal",
    "Gaussian",
    "Inverse",
    "Hoerl",
    "Cauchy",
    "Modified Hoerl",
    "Log Normal",
    "Gamma",
    "Beta",
    "Correlation",
    "Standard Error",
};

constexpr std::array<std::string_view, kCatalogEntries> kEquations = {
    "",
    "Y=A+B*X",
    "Y=A+B*X+C*X^2",
    "Y=A*X^B",
    "Y=A*EXP(B*X)",
    "Y=A+B*LN(X)",
    "Y=A+B/X",
    "Y=A*X^(B*X)",
    "Y=B^(1/X)",
    "Y=A+B*X+C*X^2+D*X^3...",
    "Y=1/(A+B*X)",
    "Y=1/(A+B*X+C*X^2)",
    "Y=A*B^X",
    "Y=A*EXP(B*X)",
    "Y=1/(A+B*LN(X))",
    "Y=X/(A+B*X)",
    "Y=A*X^(B/X)",
    "Y=A+B*X+C/X^2",
    "Y=EXP(A+B/X+C*LN(X))",
    "Y=A*[1-B*EXP(-X)]",
    "Y=A+B*SIN(X+C)",
    "Y=A*EXP(-(X-B)^2/(2*C^2))",
    "Y=A+B/X+C/X^2",
    "Y=A*B^X*X^C",
    "Y=1/(A*(X+B)^2+C)",
    "Y=A*B^(1/X)*X^C",
    "Y=A*EXP[(LN(X)-B)^2/C]",
    "Y=(A*(X/B)^C)*EXP(X/B)",
    "Y=A*(X^B)*(1-X)^C",
    "R",
    "\xE5",  // sigma in code page 437
};

}  // namespace

std::string_view FitName(int index) {
  return index >= 0 && index < kCatalogEntries ? kNames[static_cast<std::size_t>(index)] : std::string_view{};
}

std::string_view FitEquation(int index) {
  return index >= 0 && index < kCatalogEntries ? kEquations[static_cast<std::size_t>(index)] : std::string_view{};
}

int FixedCoefficientCount(FitId fit) {
  switch (fit) {
    case 2: case 11: case 17: case 18: case 20: case 21: case 22:
    case 23: case 24: case 25: case 26: case 27: case 28:
      return 3;
    case 8: case 9:
      return 0;
    default:
      return fit >= kFirstFit && fit <= kLastFit ? 2 : 0;
  }
}

}  // namespace qx
