/*
 * Two least-squares solvers that report condition estimates, plus compensated arithmetic and
 * polynomial helpers. SolveNormalSystem scales a symmetric system to unit diagonal, factors it by
 * LU with partial pivoting and solves it. It inverts the matrix column by column for an exact
 * 1-norm condition, then undoes the scaling. StreamingLeastSquares keeps R beside Q^T t in r_,
 * Givens-rotating each added row in and summing the squared leftover as the residual; Solve and
 * SolveWithFactor only read r_.
 */
#include "fit/conditioned_solve.h"

#include <cmath>

namespace qx {

namespace {

constexpr int kMaxOrder = 21;

bool Finite(long double v) { return std::isfinite(v); }

// sqrt(a^2 + b^2) without overflow, from +, *, / and sqrt only, so that the
// rotations round alike on every processor.
long double Hypotenuse(long double a, long double b) {
  const long double m = fmaxl(fabsl(a), fabsl(b));
  // Scaling by the larger magnitude keeps p*p + q*q within [1, 2]. For a = 3 and b = 4: m = 4, p =
  // 0.75, q = 1, giving 4 * 1.25 = 5. A zero or non-finite m is returned as it is.
  if (m == 0 || !Finite(m)) return m;
  const long double p = a / m, q = b / m;
  return m * sqrtl(p * p + q * q);
}

// LU with partial pivoting in place; false when a pivot vanishes.
bool Factor(long double* a, int k, int* perm) {
  for (int i = 0; i < k; ++i) perm[i] = i;
  for (int col = 0; col < k; ++col) {
    int pivot = col;
    for (int i = col + 1; i < k; ++i)
      if (fabsl(a[i * k + col]) > fabsl(a[pivot * k + col])) pivot = i;
    if (a[pivot * k + col] == 0 || !Finite(a[pivot * k + col])) return false;
    if (pivot != col) {
      for (int j = 0; j < k; ++j) std::swap(a[col * k + j], a[pivot * k + j]);
      std::swap(perm[col], perm[pivot]);
    }
    for (int i = col + 1; i < k; ++i) {
      const long double f = a[i * k + col] / a[col * k + col];
      // The multiplier is stored where the zero would go, so a ends up holding unit-lower L below
      // the diagonal and U on and above it.
      a[i * k + col] = f;
      for (int j = col + 1; j < k; ++j) a[i * k + j] -= f * a[col * k + j];
    }
  }
  return true;
}

void SolveFactored(const long double* lu, const int* perm, int k, const long double* b, long double* x) {
  for (int i = 0; i < k; ++i) {
    long double s = b[perm[i]];
    for (int j = 0; j < i; ++j) s -= lu[i * k + j] * x[j];
    x[i] = s;
  }
  for (int i = k - 1; i >= 0; --i) {
    long double s = x[i];
    for (int j = i + 1; j < k; ++j) s -= lu[i * k + j] * x[j];
    x[i] = s / lu[i * k + i];
  }
}

long double OneNorm(const long double* a, int k) {
  long double best = 0;
  for (int j = 0; j < k; ++j) {
    long double s = 0;
    for (int i = 0; i < k; ++i) s += fabsl(a[i * k + j]);
    if (s > best) best = s;
  }
  return best;
}

}  // namespace

ConditionedResult SolveNormalSystem(const long double* m, const long double* v, int k, long double* c) {
  ConditionedResult result;
  if (k < 1 || k > kMaxOrder) return result;
  long double d[kMaxOrder];
  for (int i = 0; i < k; ++i) {
    const long double diag = m[i * k + i];
    // A zero or negative diagonal cannot be scaled by 1/sqrt and is refused before any factoring;
    // a diagonal of 4 gives d = 0.5.
    if (!(diag > 0) || !Finite(diag)) return result;
    d[i] = 1 / sqrtl(diag);
  }
  long double a[kMaxOrder * kMaxOrder];
  long double b[kMaxOrder];
  for (int i = 0; i < k; ++i) {
    b[i] = d[i] * v[i];
    // D m D has a unit diagonal: m = [[4, 2], [2, 9]] gives d = (1/2, 1/3) and an off-diagonal of
    // 1/2 * 2 * 1/3 = 1/3.
    for (int j = 0; j < k; ++j) a[i * k + j] = (d[i] * m[i * k + j]) * d[j];
  }
  const long double norm = OneNorm(a, k);
  int perm[kMaxOrder];
  if (!Factor(a, k, perm)) return result;

  long double y[kMaxOrder];
  SolveFactored(a, perm, k, b, y);
  // The inverse, column by column, for the condition estimate: the systems
  // are small enough for the exact norm.
  long double inverse[kMaxOrder * kMaxOrder];
  long double unit[kMaxOrder], column[kMaxOrder];
  for (int j = 0; j < k; ++j) {
    for (int i = 0; i < k; ++i) unit[i] = i == j ? 1 : 0;
    SolveFactored(a, perm, k, unit, column);
    for (int i = 0; i < k; ++i) inverse[i * k + j] = column[i];
  }
  result.condition = norm * OneNorm(inverse, k);
  for (int i = 0; i < k; ++i) {
    // The scaled system is D m D y = D v, so c = D y. An early return may leave c partly written.
    c[i] = d[i] * y[i];
    if (!Finite(c[i])) return result;
  }
  result.solved = Finite(result.condition);
  return result;
}

StreamingLeastSquares::StreamingLeastSquares(int k)
    : k_(k), r_(static_cast<std::size_t>(k * (k + 1)), 0.0L), work_(static_cast<std::size_t>(k + 1)) {}

void StreamingLeastSquares::AddRow(const long double* row, long double target) {
  const int w = k_ + 1;
  for (int j = 0; j < k_; ++j) work_[static_cast<std::size_t>(j)] = row[j];
  work_[static_cast<std::size_t>(k_)] = target;
  // Rotate the new row into R one column at a time.
  for (int i = 0; i < k_; ++i) {
    const long double x = work_[static_cast<std::size_t>(i)];
    if (x == 0) continue;
    long double* ri = &r_[static_cast<std::size_t>(i * w)];
    const long double rii = ri[i];
    // The rotation turns the diagonal of row i into h >= 0 and zeroes work_[i]. While R is still
    // zero, rii = 0 gives cs = 0, and the new row is simply taken in, up to sign.
    const long double h = Hypotenuse(rii, x);
    const long double cs = rii / h, sn = x / h;
    ri[i] = h;
    work_[static_cast<std::size_t>(i)] = 0;
    for (int j = i + 1; j < w; ++j) {
      const long double a = ri[j], b = work_[static_cast<std::size_t>(j)];
      ri[j] = cs * a + sn * b;
      work_[static_cast<std::size_t>(j)] = cs * b - sn * a;
    }
  }
  // What is left of the target after all k columns lies outside the span of A's columns; summed
  // over the rows, these squares give the residual sum of squares.
  const long double left = work_[static_cast<std::size_t>(k_)];
  rss_ += left * left;
}

ConditionedResult StreamingLeastSquares::Solve(long double* c) const {
  ConditionedResult result;
  const int w = k_ + 1;
  auto R = [&](int i, int j) { return r_[static_cast<std::size_t>(i * w + j)]; };
  // A zero diagonal, from a zero column or fewer independent rows than k, leaves c untouched and
  // the result unsolved.
  for (int i = 0; i < k_; ++i)
    if (R(i, i) == 0 || !Finite(R(i, i))) return result;
  for (int i = k_ - 1; i >= 0; --i) {
    long double s = R(i, k_);
    for (int j = i + 1; j < k_; ++j) s -= R(i, j) * c[j];
    c[i] = s / R(i, i);
  }
  // Condition of R in the 1-norm: R^-1 column by column.
  std::vector<long double> inv(static_cast<std::size_t>(k_ * k_), 0.0L);
  for (int col = 0; col < k_; ++col) {
    // Column col of R^-1 is found bottom up over rows 0..col, and entries below the diagonal stay
    // zero.
    for (int i = col; i >= 0; --i) {
      long double s = i == col ? 1 : 0;
      for (int j = i + 1; j <= col; ++j) s -= R(i, j) * inv[static_cast<std::size_t>(j * k_ + col)];
      inv[static_cast<std::size_t>(i * k_ + col)] = s / R(i, i);
    }
  }
  long double norm_r = 0, norm_inv = 0;
  for (int j = 0; j < k_; ++j) {
    long double sr = 0, si = 0;
    for (int i = 0; i <= j; ++i) {
      sr += fabsl(R(i, j));
      si += fabsl(inv[static_cast<std::size_t>(i * k_ + j)]);
    }
    if (sr > norm_r) norm_r = sr;
    if (si > norm_inv) norm_inv = si;
  }
  result.condition = norm_r * norm_inv;
  for (int i = 0; i < k_; ++i)
    if (!Finite(c[i])) return result;
  result.solved = Finite(result.condition);
  return result;
}

void StreamingLeastSquares::SolveWithFactor(const long double* g, long double* d) const {
  const int w = k_ + 1;
  auto R = [&](int i, int j) { return r_[static_cast<std::size_t>(i * w + j)]; };
  // R^T z = g, then R d = z.
  for (int i = 0; i < k_; ++i) {
    long double s = g[i];
    for (int j = 0; j < i; ++j) s -= R(j, i) * d[j];
    d[i] = s / R(i, i);
  }
  for (int i = k_ - 1; i >= 0; --i) {
    long double s = d[i];
    for (int j = i + 1; j < k_; ++j) s -= R(i, j) * d[j];
    d[i] = s / R(i, i);
  }
}

namespace {

// Splits a into two halves of 32 significant bits each (Veltkamp).
void Split(long double a, long double& hi, long double& lo) {
  // Multiplying by 2^32 + 1 and subtracting back rounds a to its top 32 significant bits in hi,
  // leaving the rest in lo, so each product of halves is exact in 64 bits.
  constexpr long double kFactor = 4294967297.0L;  // 2^32 + 1
  const long double t = kFactor * a;
  hi = t - (t - a);
  lo = a - hi;
}

DoubleExtended TwoSum(long double a, long double b) {
  const long double s = a + b;
  const long double bb = s - a;
  // s is the rounded sum and the second part its exact rounding error, whatever the relative sizes
  // of a and b.
  return {s, (a - (s - bb)) + (b - bb)};
}

}  // namespace

DoubleExtended ExactProduct(long double a, long double b) {
  const long double p = a * b;
  long double ah, al, bh, bl;
  Split(a, ah, al);
  Split(b, bh, bl);
  // The partial products of the halves recover the error of p exactly, provided nothing overflows
  // or underflows.
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

DoubleExtended AddDouble(DoubleExtended s, DoubleExtended t) {
  DoubleExtended r = TwoSum(s.hi, t.hi);
  r.lo += s.lo + t.lo;
  return TwoSum(r.hi, r.lo);
}

void ExpandShiftedPolynomial(const long double* a, int k, long double centre, long double scale, long double* b) {
  // Horner over polynomials: q := q * (x - centre) / scale + a[j].
  for (int i = 0; i < k; ++i) b[i] = 0;
  if (k < 1) return;
  b[0] = a[k - 1];
  for (int j = k - 2; j >= 0; --j) {
    const int degree = k - 2 - j;  // degree of q before this step
    // Multiplies q by (x - centre) / scale, and the next line adds a[j]. For a = {1, 2}, centre 3
    // and scale 1, b starts as {2, 0} and ends as {-5, 2}, that is, 2(x - 3) + 1 = 2x - 5.
    for (int i = degree + 1; i >= 1; --i) b[i] = (b[i - 1] - centre * b[i]) / scale;
    b[0] = (-centre * b[0]) / scale + a[j];
  }
}

bool PolynomialsAgree(const long double* a, const long double* b, int k, long double x_extent, long double tolerance) {
  const long double x = x_extent > 1 ? x_extent : 1;
  // The largest term either polynomial reaches on the data.
  long double reach = 0, power = 1;
  for (int i = 0; i < k; ++i) {
    const long double t = fmaxl(fabsl(a[i]), fabsl(b[i])) * power;
    if (t > reach) reach = t;
    power *= x;
  }
  power = 1;
  for (int i = 0; i < k; ++i) {
    if (!Finite(a[i]) || !Finite(b[i])) return false;
    // A coefficient near zero is judged against a millionth of reach, brought back to its own
    // power: reach 1000, x 10 and i = 2 give a floor of 1e-5.
    const long double size = fmaxl(fabsl(b[i]), reach / power * 1e-6L);
    if (fabsl(a[i] - b[i]) > tolerance * size) return false;
    power *= x;
  }
  return true;
}

}  // namespace qx
