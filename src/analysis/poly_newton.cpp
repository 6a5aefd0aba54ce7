/*
 * Fits a polynomial through every pair of a small data file. All pairs are read into a 1-indexed
 * table (row 1 holds x, row 2 holds y), and repeated x values are rejected. The code then fills
 * the divided differences one order per row, expands the Newton form into monomial coefficients
 * and trims trailing zero coefficients. Finally it stores the polynomial in PolyCoef and computes
 * fit 9's statistics from the same table. The session is only written after every check has passed
 * and the table is complete.
 */
#include "analysis/poly_newton.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/data_file.h"
#include "fit/fit_catalog.h"
#include "fit/fit_results.h"
#include "fit/evaluate.h"
#include "numerics/ext_math.h"

namespace qx {

namespace {

// The tables are indexed from 1, as the divided-difference scheme is written;
// index 0 is never used.
constexpr int kRows = 22;
constexpr int kColumns = kNewtonMaxPairs;
constexpr int kTerms = 20;
constexpr int kNewtonCoefficients = 21;

struct DifferenceTable {
  // About 23 × 26 long doubles; PolyFitNewton allocates the table on the heap.
  long double d[kRows + 1][kColumns + 1] = {};
  long double& at(int row, int column) { return d[row][column]; }
  long double x(int j) const { return d[1][j]; }
  long double y(int j) const { return d[2][j]; }
};

bool HasRepeatedX(const DifferenceTable& t, int n) {
  for (int i = 1; i <= n - 1; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      if (t.x(i) == t.x(j)) return true;
    }
  }
  return false;
}

// Fills rows 3.. with differences of rising order until a row is
// practically constant. mx starts at 0 and mn far above any data, so rows
// of equal negative entries or without entries never stop the loop early.
void FillDifferences(DifferenceTable& t, int n) {
  for (int i = 3; i <= kRows; ++i) {
    long double sum = 0;
    long double mx = 0;
    long double mn = 1E4000L;
    for (int j = i - 1; j <= n; ++j) {
      // Each entry differences the row above against x(i − 2), so t.at(k + 1, k) on the diagonal
      // is the k-th Newton coefficient. Example: for x = 0, 1, 2 and y = 1, 3, 7, row 3 holds 2
      // and 3 and row 4 holds 1.
      t.at(i, j) = (t.at(i - 1, j) - t.at(i - 1, i - 2)) / (t.x(j) - t.x(i - 2));
      sum = sum + fabsl(t.at(i, j));
      if (mx < t.at(i, j)) mx = t.at(i, j);
      if (mn > t.at(i, j)) mn = t.at(i, j);
    }
    // entries counts j from i − 1 to n; the 0.00001 keeps the average finite when a row has no
    // entries.
    const auto entries = static_cast<std::int16_t>(n + 2 - i);
    const long double avg = sum / (static_cast<long double>(entries) + 0.00001L);
    // The rows stop when the spread of a row is below 0.005% of its mean magnitude. In the
    // example, row 4 has the single entry 1, so it stops there, and the cells that were never
    // filled stay 0.
    if (fabsl(0.00005L * avg) > fabsl(mx - mn)) break;
  }
}

// The Newton form  Σ Cn[k] · Π_{m<k} (x − X[m])  expanded into ascending
// powers: rm[m] multiplies x^(m−1).
std::array<long double, kTerms + 1> MonomialCoefficients(DifferenceTable& t) {
  long double cn[kNewtonCoefficients + 1] = {};
  for (int k = 1; k <= kNewtonCoefficients; ++k) cn[k] = t.at(k + 1, k);

  long double e[kTerms + 1][kTerms + 1] = {};
  std::array<long double, kTerms> w{};
  w[0] = 1;
  // Row k of e holds the ascending coefficients of Π_{m<k} (x − X[m]), starting from 1 and
  // multiplied by one more linear factor per row.
  for (int m = 1; m <= kTerms; ++m) e[1][m] = w[static_cast<std::size_t>(m - 1)];
  for (int j = 1; j <= kTerms - 1; ++j) {
    MulByLinear(w, t.x(j));
    for (int m = 1; m <= kTerms; ++m) e[j + 1][m] = w[static_cast<std::size_t>(m - 1)];
  }
  for (int k = 1; k <= kTerms; ++k) {
    // Each product is scaled by its Newton coefficient, and column sums then give rm. The example
    // yields 1 + 2x + 1·x(x − 1) = 1 + x + x², so rm = 1, 1, 1.
    for (int m = 1; m <= kTerms; ++m) e[k][m] = e[k][m] * cn[k];
  }
  std::array<long double, kTerms + 1> rm{};
  for (int m = 1; m <= kTerms; ++m) {
    rm[static_cast<std::size_t>(m)] = 0;
    for (int k = 1; k <= kTerms; ++k) rm[static_cast<std::size_t>(m)] = rm[static_cast<std::size_t>(m)] + e[k][m];
  }
  return rm;
}

void StoreStatistics(FitSession& session, const DifferenceTable& t, int pairs, const std::array<long double, kTerms + 1>& rm,
                     int kept) {
  long double sy = 0, syy = 0, sse = 0, max_res = 0;
  for (int i = 1; i <= pairs; ++i) {
    sy = sy + t.y(i);
    syy = syy + t.y(i) * t.y(i);
    long double fitted = rm[1];
    for (int j = 2; j <= kept; ++j) {
      fitted = (Power(t.x(i), static_cast<long double>(j - 1)) * rm[static_cast<std::size_t>(j)]) + fitted;
    }
    const long double res = t.y(i) - fitted;
    // max_res starts at 0, so only a positive residual can raise it.
    if (max_res < res) max_res = res;
    sse = sse + res * res;
  }
  FitResult& poly = session.FitResults[kPolynomialFit];
  poly.SumSqErr = sse;
  // sst is the spread of y about its mean; when all y are equal it is 0 and the correlation is
  // taken as 1.
  const long double sst = syy - sy * sy / static_cast<long double>(pairs);
  poly.Correlation = sst == 0 ? 1 : sqrtl(fabsl(1 - sse / sst));
  if (sst > 0 && sse > sst) poly.Correlation = 0;  // worse than the mean
  // With 2 or fewer pairs, StdError keeps whatever value it had.
  if (pairs > 2) poly.StdError = sqrtl(sse / static_cast<long double>(pairs - 2));
  poly.MaxError = max_res;
}

}  // namespace

void MulByLinear(std::array<long double, 20>& w, long double a) {
  long double t[21] = {};
  for (std::size_t k = 1; k <= 20; ++k) {
    t[k] = w[k - 1];
    t[k - 1] = t[k - 1] + (-a) * w[k - 1];
    // t[k − 1] already holds the previous w[k − 2], so the new w[k − 1] is w[k − 2] − a·w[k − 1].
    // Example: w = 1 with a = 2 becomes −2, 1, that is x − 2.
    w[k - 1] = t[k - 1];
  }
}

NewtonOutcome PolyFitNewton(FitSession& session, const std::string& data_file, int& coefficients) {
  DataFileReader reader(data_file);
  const std::int32_t pairs = reader.PairCount();
  // These early returns leave the session untouched.
  if (pairs < 1 || pairs > kNewtonMaxPairs) return NewtonOutcome::kPairCountOff;
  const int n = static_cast<int>(pairs);

  auto table = std::make_unique<DifferenceTable>();
  std::vector<DataPair> read(static_cast<std::size_t>(n));
  // All pairs are read in one block; a short read means the file shrank after PairCount.
  if (reader.ReadBlock(read) != read.size()) {
    throw DataFileError(data_file, "the file is shorter than when it was opened");
  }
  for (int j = 1; j <= n; ++j) {
    table->at(1, j) = read[static_cast<std::size_t>(j - 1)].x;
    table->at(2, j) = read[static_cast<std::size_t>(j - 1)].y;
  }
  if (HasRepeatedX(*table, n)) return NewtonOutcome::kRepeatedX;

  FillDifferences(*table, n);
  const std::array<long double, kTerms + 1> rm = MonomialCoefficients(*table);
  int kept = kTerms;
  while (kept > 1 && rm[static_cast<std::size_t>(kept)] == 0) --kept;

  // Element 0 holds the count, followed by the coefficients of x^0 upward.
  session.PolyCoef[0] = static_cast<long double>(kept);
  for (int i = 1; i <= kept; ++i) session.PolyCoef[static_cast<std::size_t>(i)] = rm[static_cast<std::size_t>(i)];
  coefficients = kept;
  StoreStatistics(session, *table, n, rm, kept);
  return NewtonOutcome::kFitted;
}

}  // namespace qx
