/*
 * Solves the refinement's small symmetric systems by a Cholesky factorisation of the matrix scaled
 * to a unit diagonal. Factor finds the scale d and the lower factor L, Substitute runs the forward
 * and back substitutions, and SolveDamped and Invert apply the scaling before and after. Only the
 * lower triangle of A is read, and lambda added to the unit diagonal equals lambda * diag(A)
 * unscaled.
 */
#include "analysis/refine_linear.h"

#include <cmath>

namespace qx::refine {
namespace {

long double& At(Matrix& m, int i, int j) { return m[i * kN + j]; }
long double At(const Matrix& m, int i, int j) { return m[i * kN + j]; }

// Cholesky factor L (lower) of D^-1 A D^-1 + lambda I, with the scale
// D = sqrt(diag A).
bool Factor(int p, const Matrix& a, long double lambda, Matrix& l, Vector& d) {
  for (int i = 0; i < p; ++i) {
    const long double aii = At(a, i, i);
    if (!(aii > 0) || !std::isfinite(aii)) return false;
    d[i] = sqrtl(aii);
  }
  for (int i = 0; i < p; ++i) {
    for (int j = 0; j <= i; ++j) {
      long double s = At(a, i, j) / (d[i] * d[j]);
      if (i == j) s += lambda;
      for (int k = 0; k < j; ++k) s -= At(l, i, k) * At(l, j, k);
      if (i == j) {
        // The bound grows with the damped diagonal 1 + lambda; the negated test also rejects a NaN
        // pivot.
        if (!(s > kSingularPivot * (1 + lambda))) return false;
        At(l, i, i) = sqrtl(s);
      } else {
        At(l, i, j) = s / At(l, j, j);
      }
    }
  }
  return true;
}

// Solves L L' z = rhs in place.
void Substitute(int p, const Matrix& l, Vector& z) {
  for (int i = 0; i < p; ++i) {
    long double s = z[i];
    for (int k = 0; k < i; ++k) s -= At(l, i, k) * z[k];
    z[i] = s / At(l, i, i);
  }
  for (int i = p - 1; i >= 0; --i) {
    long double s = z[i];
    for (int k = i + 1; k < p; ++k) s -= At(l, k, i) * z[k];
    z[i] = s / At(l, i, i);
  }
}

}  // namespace

bool SolveDamped(int p, const Matrix& a, const Vector& b, long double lambda, Vector& x) {
  Matrix l{};
  Vector d{};
  if (!Factor(p, a, lambda, l, d)) return false;
  // With y = D x the system becomes (S + lambda I) y = D^-1 b, so b is divided by d, solved, and y
  // divided by d again.
  for (int i = 0; i < p; ++i) x[i] = b[i] / d[i];
  Substitute(p, l, x);
  for (int i = 0; i < p; ++i) x[i] /= d[i];
  return true;
}

bool Invert(int p, const Matrix& a, Matrix& inverse) {
  Matrix l{};
  Vector d{};
  if (!Factor(p, a, 0, l, d)) return false;
  for (int j = 0; j < p; ++j) {
    Vector e{};
    e[j] = 1;
    Substitute(p, l, e);
    // A^-1 = D^-1 S^-1 D^-1, so entry (i, j) of the scaled inverse is divided by d[i] d[j].
    for (int i = 0; i < p; ++i) At(inverse, i, j) = e[i] / (d[i] * d[j]);
  }
  return true;
}

}  // namespace qx::refine
