#pragma once
// How each fixed fit becomes a linear least-squares problem: the value its y
// is turned into (y, ln y or 1/y) and the basis functions of x, the first of
// which is always 1. The first pass's sums are sums of exactly these values,
// and a solution c of the problem is what the fit's back-transform turns
// into A, B, C.

#include "fit/fit_catalog.h"

namespace qx {

enum class FitTarget { kY, kLnY, kInvY };

struct LinearisedPair {
  long double t = 0;               // the transformed y
  long double phi[3] = {1, 0, 0};  // the basis values at x
};

// The number of basis functions of fit `fit` (2 or 3); 0 for the polynomial
// and outside 1..28.
int LinearisedSize(FitId fit);

FitTarget TargetOf(FitId fit);

// The transformed y and the basis values of one pair, computed as the first
// pass computes them. False when the pair is outside the fit's domain (its
// logarithms or reciprocals do not exist) or a value is not finite.
bool Linearise(FitId fit, long double x, long double y, LinearisedPair& out);

}  // namespace qx
