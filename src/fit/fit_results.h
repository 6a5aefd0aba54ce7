#pragma once
// The result of each fit of a fitting run (held by FitSession, fit/fit_session.h).
// Readers test Available before using any other field of a fit.

#include <array>
#include <cstdint>

#include "fit/fit_id.h"

namespace qx {

struct FitResult {
  long double A = 0;
  long double B = 0;
  long double C = 0;
  long double Correlation = 0;
  long double StdError = 0;
  long double MaxError = 0;
  long double SumSqErr = 0;
  std::uint8_t Available = 0;
};

// Index 1..29 (29 is cleared with the others and never filled; 0 unused),
// by number or by FitId.
struct FitResultTable : std::array<FitResult, 30> {
  using std::array<FitResult, 30>::operator[];
  FitResult& operator[](FitId fit) { return (*this)[Index(fit)]; }
  const FitResult& operator[](FitId fit) const { return (*this)[Index(fit)]; }
};

}  // namespace qx
