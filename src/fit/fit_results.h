#pragma once
// The shared results of the last fitting run.
//
// Written by the fitting run (and, for fit 9, by the polynomial fits); read by
// everything that shows, ranks, reports or plots a fit. Readers test
// Available before using any other field of a fit.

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
extern FitResultTable FitResults;

extern std::int32_t PairCount;
extern long double XMin, XMax, YMin, YMax;  // maxima never below 0
extern FitId BestCorrFit;                   // FitId::None = none
extern FitId BestStdErrFit;                 // FitId::None = none
extern bool FitsDone;                       // results belong to the current data

// Copies A, B, C of fit `fit` into CurrentFit; a number outside 1..29 loads zeros.
void LoadCurrentFit(FitId fit);

// True when the data ranges of the last run show constant x or y.
inline bool XDataConstant() { return XMax == XMin; }
inline bool YDataConstant() { return YMax == YMin; }

}  // namespace qx
