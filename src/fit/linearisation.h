#pragma once
// The linear least-squares problem of each fixed fit, pair by pair: the
// value its y is turned into (y, ln y or 1/y) and the values of its basis
// functions of x, the first of which is always 1, as the fit table
// (fit/fit_table.h) describes them. The first pass's sums are sums of
// exactly these values, and a solution c of the problem is what the fit's
// back-transform turns into A, B, C.

#include "fit/fit_id.h"

namespace qx {

struct LinearisedPair {
  long double t = 0;               // the transformed y
  long double phi[3] = {1, 0, 0};  // the basis values at x
};

// The number of basis functions of fit `fit` (2 or 3); 0 for the polynomial
// and outside 1..28.
int LinearisedSize(FitId fit);

// The transformed y and the basis values of one pair, computed as the first
// pass computes them. False when the pair is outside the fit's domain (its
// logarithms or reciprocals do not exist) or a value is not finite.
bool Linearise(FitId fit, long double x, long double y, LinearisedPair& out);

}  // namespace qx
