#include "analysis/poly_matrix.h"

#include <array>
#include <algorithm>
#include <cstddef>
#include <vector>

#include "data/data_file.h"
#include "fit/fit_sums.h"
#include "fit/solver.h"
#include "fit/evaluate.h"
#include "numerics/fpu_guard.h"

namespace qx {

namespace {

// The solver's work matrices: room for 21 x 21, used row after row with row
// length n.
constexpr std::size_t kWorkElements = 21 * 21;

}  // namespace

bool PolyFitMatrix(FitSession& session, int n) {
  if (n < 1 || n > kMaxPolyCoefficients) return false;
  const FitSums& sums = session.LastRunSums;
  const auto size = static_cast<std::size_t>(n);

  std::array<long double, kWorkElements> m{};
  for (std::size_t i = 0; i < size; ++i) {
    for (std::size_t j = 0; j < size; ++j) m[j * size + i] = sums.SumX[i + j];
  }
  std::array<long double, kMaxPolyCoefficients> v{};
  for (std::size_t i = 0; i < size; ++i) v[i] = sums.SumXY[i];

  // A stale record (from a redraw, say) must not fail this fit, and a stale
  // solver flag must not be mistaken for this inversion's.
  TakeFpuError();
  TakeSolverError();
  std::array<long double, kWorkElements> inverse{};
  InvertMatrix(m.data(), inverse.data(), n);
  std::array<long double, kMaxPolyCoefficients> products{};
  MultiplyMatrix(inverse.data(), v.data(), n, 1, products.data());
  // Without an inverse the products are meaningless: keep the polynomial
  // the user had rather than store them.
  if (TakeSolverError()) return false;

  for (std::size_t i = 0; i < size; ++i) session.PolyCoef[i + 1] = products[i];
  session.PolyCoef[0] = static_cast<long double>(n);
  return true;
}

bool HasDistinctX(const std::string& data_file, int count) {
  if (count <= 0) return true;
  DataFileReader reader(data_file);
  std::vector<long double> seen;
  ReadAllBlocks(reader, BlockPairs(reader.PairCount()), [&](std::span<const DataPair> block) {
    for (const DataPair& p : block) {
      if (std::find(seen.begin(), seen.end(), p.x) == seen.end()) seen.push_back(p.x);
      if (static_cast<int>(seen.size()) >= count) return false;
    }
    return true;
  });
  return static_cast<int>(seen.size()) >= count;
}

}  // namespace qx
