#pragma once
// Small dense linear systems solved by explicit inversion through cofactors.
//
// Matrices are row-major arrays of extended reals; element (i, j) of an
// n x m matrix is at i*m + j. Each call says whether it succeeded; both
// InvertMatrix and MultiplyMatrix read and clear the floating-point exception
// record when they end, so a caller that solves with the pair runs both and
// trusts the product only when both succeeded.

#include <optional>

namespace qx {

// Determinant of the n x n matrix m. Orders 1-3 by the explicit formulas
// (Sarrus for 3); larger orders by elimination, exchanging a row only where a
// pivot is exactly zero. Order 0 is 1; a negative order has none (nullopt).
[[nodiscard]] std::optional<long double> Determinant(const long double* m, int n);

// Writes the inverse of the n x n matrix m into inv; false when there is
// none. A determinant of exactly 0 (or a negative order) fails and leaves inv
// untouched; a floating-point exception recorded by the time the inversion
// ends fails too.
[[nodiscard]] bool InvertMatrix(const long double* m, long double* inv, int n);

// r := p * q with p n x n and q, r n x m; false when a floating-point
// exception was recorded by the end.
[[nodiscard]] bool MultiplyMatrix(const long double* p, const long double* q, int n, int m, long double* r);

}  // namespace qx
