/*
 * Fits a polynomial of n coefficients to the data file twice and keeps whichever answer holds up.
 * The first fit goes through PolyFitMatrix into PolyCoef; the second uses rotations in a centred
 * and scaled x. The file is read two more times, first for the range of x and then for the rows of
 * the rotation fit. The chosen method is stored in FitSolveMethods for the polynomial fit.
 */
#include "numerics/analysis/poly_sound.h"

#include <cmath>
#include <vector>

#include "data/data_file.h"
#include "fit/conditioned_solve.h"
#include "fit/fit_catalog.h"
#include "numerics/analysis/poly_matrix.h"
#include "numerics/evaluate.h"
#include "numerics/fpu_guard.h"

namespace qx {

namespace {

constexpr long double kAgreement = 1e-10L;

struct XRange {
  long double min = 0, max = 0;
  bool any = false;
};

XRange ReadRange(const std::string& data_file) {
  DataFileReader reader(data_file);
  XRange range;
  ReadAllBlocks(reader, BlockPairs(reader.PairCount()), [&](std::span<const DataPair> block) {
    for (const DataPair& p : block) {
      // The any flag lets the first pair set both ends, whatever its value.
      if (!range.any || p.x < range.min) range.min = p.x;
      if (!range.any || p.x > range.max) range.max = p.x;
      range.any = true;
    }
    return true;
  });
  return range;
}

// The least-squares coefficients of x for n coefficients, by rotations in
// the centred and scaled variable; false when no meaningful answer exists.
bool WellConditionedFit(const std::string& data_file, int n, const XRange& range, long double* b) {
  // Halving before adding keeps min + max from overflowing. For x in 2..10 the centre is 6 and the
  // scale 4, so w runs from −1 to 1.
  const long double centre = range.min / 2 + range.max / 2;
  const long double scale = range.max / 2 - range.min / 2;
  // A single x value gives a scale of 0, and then there is no fit.
  if (!(scale > 0) || !std::isfinite(scale)) return false;
  StreamingLeastSquares ls(n);
  std::vector<long double> row(static_cast<std::size_t>(n));
  DataFileReader reader(data_file);
  ReadAllBlocks(reader, BlockPairs(reader.PairCount()), [&](std::span<const DataPair> block) {
    for (const DataPair& p : block) {
      const long double w = (p.x - centre) / scale;
      long double power = 1;
      for (int j = 0; j < n; ++j) {
        row[static_cast<std::size_t>(j)] = power;
        power *= w;
      }
      ls.AddRow(row.data(), p.y);
    }
    return true;
  });
  std::vector<long double> a(static_cast<std::size_t>(n));
  const ConditionedResult res = ls.Solve(a.data());
  // A NaN condition also fails the negated test.
  if (!res.solved || !(res.condition < kMeaningfulCondition)) return false;
  ExpandShiftedPolynomial(a.data(), n, centre, scale, b);
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(b[i])) return false;
  return true;
}

}  // namespace

PolyFitOutcome FitPolynomialSoundly(const std::string& data_file, int n) {
  PolyFitOutcome outcome;
  if (n < 1 || n > kMaxPolyCoefficients) return outcome;
  // These saved coefficients replace the classic result when the classic solve succeeds but the
  // rotation fit does not.
  const auto previous = PolyCoef;
  const bool classic = PolyFitMatrix(n);

  std::vector<long double> b(static_cast<std::size_t>(n));
  const XRange range = ReadRange(data_file);
  const bool sound = range.any && WellConditionedFit(data_file, n, range, b.data());
  // Rotations of hopeless data may overflow; that is no later fit's failure.
  TakeFpuError();
  const long double extent = fmaxl(fabsl(range.min), fabsl(range.max));

  // When the two fits agree within kAgreement over the largest |x|, the classic coefficients are
  // kept. Otherwise a sound rotation fit overwrites them and sets PolyCoef[0] to the count.
  if (classic && sound && PolynomialsAgree(&PolyCoef[1], b.data(), n, extent, kAgreement)) {
    outcome = {true, SolveMethod::kClassic};
  } else if (sound) {
    for (int i = 0; i < n; ++i) PolyCoef[static_cast<std::size_t>(i + 1)] = b[static_cast<std::size_t>(i)];
    PolyCoef[0] = static_cast<long double>(n);
    outcome = {true, SolveMethod::kConditioned};
  } else if (classic) {
    PolyCoef = previous;
    outcome = {false, SolveMethod::kIllConditioned};
  } else {
    outcome = {false, SolveMethod::kClassic};  // singular, as before
  }
  FitSolveMethods[kPolynomialFit] = outcome.method;
  return outcome;
}

}  // namespace qx
