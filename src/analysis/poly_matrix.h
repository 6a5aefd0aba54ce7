#pragma once
// Least-squares polynomial (fit 9) through the normal equations, built from
// the power sums of the last fitting run (LastRunSums): element (j, i) of the
// normal matrix is SumX[(i-1)+(j-1)], the right-hand side SumXY[i-1]. x is
// neither centred nor scaled, so high orders over large x are ill-conditioned.

#include <string>

#include "fit/fit_session.h"

namespace qx {

// Fits a polynomial of n coefficients (degree n − 1). On success PolyCoef
// holds n in element 0 and the coefficients of x^0 … x^(n−1) in elements
// 1..n, and the result is true. When the normal matrix cannot be inverted
// (determinant exactly 0, or a floating-point exception in the solution) the
// result is false and PolyCoef keeps the previous polynomial; so does an n
// outside 1..20. The statistics of fit 9 are never touched here. Clears the
// floating-point exception record and the solver's error flag first, so only
// this fit's own failures count.
bool PolyFitMatrix(FitSession& session, int n);

// Whether the pairs of `data_file` have at least `count` different x values.
// With fewer, the normal matrix of `count` coefficients is singular, though
// rounding seldom lets its determinant come out as exactly 0; callers test
// this first. Stops reading as soon as the answer is known. Throws
// DataFileError when the file cannot be read.
bool HasDistinctX(const std::string& data_file, int count);

}  // namespace qx
