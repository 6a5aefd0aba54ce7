#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "fit/solver.h"
#include "numerics/fpu_guard.h"

namespace qx {
namespace {

using Matrix = std::vector<long double>;

TEST(SolverTest, TwoByTwoSystem) {
  const Matrix m = {2, 1, 1, 1};
  Matrix inv(4, 99);
  const Matrix v = {3, 2};
  Matrix c(2);
  EXPECT_EQ(Determinant(m.data(), 2), 1);
  EXPECT_TRUE(InvertMatrix(m.data(), inv.data(), 2));
  EXPECT_TRUE(MultiplyMatrix(inv.data(), v.data(), 2, 1, c.data()));
  EXPECT_EQ(inv, (Matrix{1, -1, -1, 2}));
  EXPECT_EQ(c, (Matrix{1, 1}));
}

TEST(SolverTest, SingularMatrixLeavesTheInverseAlone) {
  const Matrix m = {1, 2, 2, 4};
  Matrix inv = {7, 7, 7, 7};
  EXPECT_FALSE(InvertMatrix(m.data(), inv.data(), 2));
  EXPECT_EQ(inv, (Matrix{7, 7, 7, 7}));
}

TEST(SolverTest, SarrusForThreeByThree) {
  const Matrix id = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  Matrix inv(9);
  EXPECT_EQ(Determinant(id.data(), 3), 1);
  EXPECT_TRUE(InvertMatrix(id.data(), inv.data(), 3));
  EXPECT_EQ(inv, id);
  const Matrix m = {2, -3, 1, 2, 0, -1, 1, 4, 5};
  EXPECT_EQ(Determinant(m.data(), 3), 49);
}

TEST(SolverTest, ZeroPivotIsExchangedNotTakenForSingular) {
  // Swapping the first two rows of the identity: determinant -1, and the
  // matrix is its own inverse.
  const Matrix m = {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  EXPECT_EQ(Determinant(m.data(), 4), -1);
  Matrix inv(16);
  EXPECT_TRUE(InvertMatrix(m.data(), inv.data(), 4));
  EXPECT_EQ(inv, m);
}

TEST(SolverTest, ColumnOfZerosIsSingular) {
  const Matrix m = {0, 1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 1, 1, 1};
  EXPECT_EQ(Determinant(m.data(), 4), 0);
  Matrix inv(16);
  EXPECT_FALSE(InvertMatrix(m.data(), inv.data(), 4));
}

TEST(SolverTest, NonZeroPivotsEliminateWithoutExchanges) {
  // Tridiagonal: the recurrence gives 2, 6, 14, 50.
  const Matrix m = {2, 1, 0, 0, 4, 5, 1, 0, 0, 2, 3, 1, 0, 0, 1, 4};
  EXPECT_NEAR(static_cast<double>(Determinant(m.data(), 4).value()), 50.0, 1e-15);
}

TEST(SolverTest, OneByOneInvertsToTheReciprocal) {
  const Matrix m = {4};
  Matrix inv(1);
  EXPECT_TRUE(InvertMatrix(m.data(), inv.data(), 1));
  EXPECT_EQ(inv[0], 0.25L);
  EXPECT_EQ(Determinant(m.data(), 0), 1);
}

TEST(SolverTest, NegativeOrderHasNoDeterminantNorInverse) {
  const Matrix m = {1};
  Matrix inv = {7};
  EXPECT_FALSE(Determinant(m.data(), -1).has_value());
  EXPECT_FALSE(InvertMatrix(m.data(), inv.data(), -1));
  EXPECT_EQ(inv[0], 7);
}

TEST(SolverTest, FloatingPointExceptionsFailTheStepThatEndsWithThem) {
  // An overflow in the product fails the multiplication; the record is
  // cleared by the call that reports it, so the next call starts clean.
  const long double big = std::numeric_limits<long double>::max();
  const Matrix id = {1, 0, 0, 1};
  const Matrix v = {big, big};
  Matrix r(2);
  TakeFpuError();
  const Matrix twice = {2, 0, 0, 2};
  EXPECT_FALSE(MultiplyMatrix(twice.data(), v.data(), 2, 1, r.data()));
  EXPECT_TRUE(MultiplyMatrix(id.data(), v.data(), 2, 1, r.data()));
  // An exception left pending before an inversion fails it, though the
  // matrix itself is regular.
  Matrix inv(4);
  volatile long double huge = big;
  volatile long double overflow = huge * 2;
  (void)overflow;
  EXPECT_FALSE(InvertMatrix(id.data(), inv.data(), 2));
  EXPECT_TRUE(InvertMatrix(id.data(), inv.data(), 2));
}

TEST(SolverTest, LargeSystemSolves) {
  // A 12 x 12 Hilbert-like but well conditioned matrix: diagonally dominant.
  const int n = 12;
  Matrix m(n * n), x(n), v(n, 0), inv(n * n), c(n);
  for (int i = 0; i < n; ++i) {
    x[i] = i + 1;
    for (int j = 0; j < n; ++j) m[i * n + j] = i == j ? 20 + i : 1.0L / (1 + i + j);
  }
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) v[i] += m[i * n + j] * x[j];
  EXPECT_TRUE(InvertMatrix(m.data(), inv.data(), n));
  EXPECT_TRUE(MultiplyMatrix(inv.data(), v.data(), n, 1, c.data()));
  for (int i = 0; i < n; ++i) EXPECT_NEAR(static_cast<double>(c[i]), static_cast<double>(x[i]), 1e-14);
}

}  // namespace
}  // namespace qx
