#pragma once
// Least-squares solves that stay accurate where the classic cofactor inverse
// of raw sums does not: equilibrated elimination with partial pivoting for a
// normal system, and an orthogonal (Givens) factorisation that takes the rows
// of a problem one at a time, so a pass over a data file can feed it in file
// order. Both report a condition estimate, from which the caller judges
// whether any answer is meaningful.

#include <vector>

namespace qx {

struct ConditionedResult {
  bool solved = false;        // false: singular or not finite
  long double condition = 0;  // 1-norm estimate of the (equilibrated) matrix
};

// Solves the k x k symmetric positive system m c = v (row-major) after
// scaling it to unit diagonal; k <= 21. m and v are not changed.
ConditionedResult SolveNormalSystem(const long double* m, const long double* v, int k, long double* c);

// Least squares min |A c - t| built row by row.
class StreamingLeastSquares {
 public:
  explicit StreamingLeastSquares(int k);
  // One row of A (k values) and its target.
  void AddRow(const long double* row, long double target);
  // The solution of the rows so far; the condition is that of R, the
  // triangular factor, which is the condition of A itself.
  ConditionedResult Solve(long double* c) const;
  long double ResidualSumOfSquares() const { return rss_; }
  // Solves R^T R d = g with the factor of the rows so far: the correction of
  // a solution from the gradient A^T r of its residuals r (one step of
  // refinement by the corrected semi-normal equations).
  void SolveWithFactor(const long double* g, long double* d) const;

 private:
  int k_;
  std::vector<long double> r_;  // k x (k + 1): R and Q^T t
  std::vector<long double> work_;
  long double rss_ = 0;
};

// An unevaluated sum hi + lo carrying about twice the working precision,
// for residuals and gradients whose terms cancel.
struct DoubleExtended {
  long double hi = 0, lo = 0;
};
// a * b exactly, as hi + lo.
DoubleExtended ExactProduct(long double a, long double b);
// s + (t.hi + t.lo), kept to about twice the working precision.
DoubleExtended AddDouble(DoubleExtended s, DoubleExtended t);

// The coefficients in x of the polynomial sum_j a[j] * ((x - centre) / scale)^j
// of k coefficients, written to b.
void ExpandShiftedPolynomial(const long double* a, int k, long double centre, long double scale, long double* b);

// Whether two coefficient vectors of a polynomial in x agree to within the
// relative `tolerance`, each coefficient compared with its own size or, for one
// that is nearly zero, with the size its term reaches on |x| <= x_extent.
bool PolynomialsAgree(const long double* a, const long double* b, int k, long double x_extent, long double tolerance);

// The largest condition estimate for which an answer is still reported:
// its relative error is then about condition * 2^-64, below 1e-6.
inline constexpr long double kMeaningfulCondition = 1e13L;

}  // namespace qx
