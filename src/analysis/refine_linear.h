#pragma once
// The small symmetric systems of the refinement: J'J (p x p, p <= 20) and
// J'r, equilibrated to a unit diagonal before every factorisation so that
// coefficients of very different sizes weigh alike.

#include <array>

#include "fit/model_gradient.h"

namespace qx::refine {

inline constexpr int kN = kMaxModelCoefficients;
using Matrix = std::array<long double, kN * kN>;  // row-major, p x p used
using Vector = std::array<long double, kN>;

// A pivot of the equilibrated matrix below this makes it singular: its
// condition is then beyond what 64-bit significands can resolve.
inline constexpr long double kSingularPivot = 1e-17L;

// Solves (A + lambda * diag(A)) x = b for the first p rows and columns of
// the symmetric A. False when a diagonal element of A is not positive or
// the factorisation meets a pivot below kSingularPivot.
bool SolveDamped(int p, const Matrix& a, const Vector& b, long double lambda, Vector& x);

// The inverse of A; false when it is singular as above.
bool Invert(int p, const Matrix& a, Matrix& inverse);

}  // namespace qx::refine
