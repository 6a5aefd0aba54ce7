#include "fit/solver.h"

#include <optional>
#include <utility>
#include <vector>

#include "numerics/fpu_guard.h"

namespace qx {

namespace {

long double EliminationDeterminant(const long double* m, int n) {
  std::vector<long double> t(m, m + static_cast<std::size_t>(n) * n);
  auto at = [&](int i, int j) -> long double& { return t[static_cast<std::size_t>(i) * n + j]; };
  long double sign = 1;
  for (int k = 0; k + 1 < n; ++k) {
    if (at(k, k) == 0) {
      // A zero pivot does not make the matrix singular; take the first lower
      // row with a usable entry in this column, as any textbook elimination
      // would. Only a column of zeros below the diagonal means determinant 0.
      int swap_with = -1;
      for (int i = k + 1; i < n; ++i) {
        if (at(i, k) != 0) {
          swap_with = i;
          break;
        }
      }
      if (swap_with < 0) return 0;
      for (int j = 0; j < n; ++j) std::swap(at(k, j), at(swap_with, j));
      sign = -sign;
    }
    for (int i = k + 1; i < n; ++i) {
      const long double f = at(i, k) / at(k, k);
      for (int j = k + 1; j < n; ++j) at(i, j) = at(i, j) - f * at(k, j);
    }
  }
  long double d = at(0, 0);
  for (int i = 1; i < n; ++i) d = d * at(i, i);
  return sign < 0 ? -d : d;
}

}  // namespace

std::optional<long double> Determinant(const long double* m, int n) {
  switch (n) {
    case 0:
      return 1;
    case 1:
      return m[0];
    case 2:
      return m[0] * m[3] - m[1] * m[2];
    case 3:
      return m[0] * m[4] * m[8] + m[1] * m[5] * m[6] + m[2] * m[3] * m[7] -
             m[0] * m[7] * m[5] - m[1] * m[3] * m[8] - m[2] * m[4] * m[6];
    default:
      if (n < 0) return std::nullopt;
      return EliminationDeterminant(m, n);
  }
}

bool InvertMatrix(const long double* m, long double* inv, int n) {
  const std::optional<long double> det = Determinant(m, n);
  const bool invertible = det.has_value() && *det != 0;
  if (invertible) {
    const long double d = *det;
    const int w = n - 1;
    std::vector<long double> minor(static_cast<std::size_t>(w > 0 ? w * w : 1));
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) {
        std::size_t pos = 0;
        for (int r = 0; r < n; ++r) {
          if (r == i) continue;
          for (int c = 0; c < n; ++c) {
            if (c != j) minor[pos++] = m[r * n + c];
          }
        }
        const long double s = (i + j) % 2 == 0 ? 1 : -1;
        // The order of a minor is never negative here.
        inv[j * n + i] = s * Determinant(minor.data(), w).value_or(0) / d;
      }
    }
  }
  // The record is read (and cleared) whether or not there was an inverse.
  const bool fpu_error = TakeFpuError();
  return invertible && !fpu_error;
}

bool MultiplyMatrix(const long double* p, const long double* q, int n, int m, long double* r) {
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < m; ++k) {
      long double sum = 0;
      for (int j = 0; j < n; ++j) sum = p[i * n + j] * q[j * m + k] + sum;
      r[i * m + k] = sum;
    }
  }
  return !TakeFpuError();
}

}  // namespace qx
