#pragma once
// Small dense linear systems solved by explicit inversion through cofactors.
//
// Matrices are row-major arrays of extended reals; element (i, j) of an
// n x m matrix is at i*m + j. Failures are not returned but recorded in an
// error flag that the caller reads (and clears) with TakeSolverError after
// its InvertMatrix / MultiplyMatrix pair: false means the product solves the
// system.

namespace qx {

// Determinant of the n x n matrix m. Orders 1-3 by the explicit formulas
// (Sarrus for 3); larger orders by elimination, exchanging a row only where a
// pivot is exactly zero. Order 0 is 1; a negative order sets the error flag.
long double Determinant(const long double* m, int n);

// Writes the inverse of the n x n matrix m into inv. A determinant of exactly
// 0 sets the error flag and leaves inv untouched; so does a floating-point
// exception recorded by the time the inversion ends.
void InvertMatrix(const long double* m, long double* inv, int n);

// r := p * q with p n x n and q, r n x m; a floating-point exception recorded
// by the end sets the error flag.
void MultiplyMatrix(const long double* p, const long double* q, int n, int m, long double* r);

// Returns the error flag and clears it.
bool TakeSolverError();

}  // namespace qx
