#include "analysis/poly_sound.h"

#include <cmath>
#include <vector>

#include "data/data_file.h"
#include "fit/conditioned_solve.h"
#include "fit/fit_catalog.h"
#include "analysis/poly_matrix.h"
#include "fit/evaluate.h"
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
      if (!range.any || p.x < range.min) range.min = p.x;
      if (!range.any || p.x > range.max) range.max = p.x;
      range.any = true;
    }
    return true;
  });
  return range;
}

// Refinement steps after the factorisation: data with large residuals (noise
// far above the coefficients) need one to reach the digits the rotations
// alone lose; the second only confirms.
constexpr int kRefinements = 2;

// The centred and scaled variable. The scale is a power of two, so that
// turning the solution back into coefficients of x divides exactly.
struct Variable {
  long double centre = 0, scale = 0;
  long double operator()(long double x) const { return (x - centre) / scale; }
};

void Powers(long double w, int n, long double* row) {
  long double power = 1;
  for (int j = 0; j < n; ++j) {
    row[j] = power;
    power *= w;
  }
}

// One pass: the gradient A^T r of the residuals r = y - A a, both carried
// in twice the working precision, since at the solution their terms cancel.
std::vector<long double> Gradient(const std::string& data_file, int n, const Variable& var, const long double* a) {
  std::vector<DoubleExtended> g(static_cast<std::size_t>(n));
  std::vector<long double> row(static_cast<std::size_t>(n));
  DataFileReader reader(data_file);
  ReadAllBlocks(reader, BlockPairs(reader.PairCount()), [&](std::span<const DataPair> block) {
    for (const DataPair& p : block) {
      Powers(var(p.x), n, row.data());
      DoubleExtended r{p.y, 0};
      for (int j = 0; j < n; ++j) {
        const DoubleExtended t = ExactProduct(a[j], row[static_cast<std::size_t>(j)]);
        r = AddDouble(r, {-t.hi, -t.lo});
      }
      for (int j = 0; j < n; ++j) {
        DoubleExtended t = ExactProduct(row[static_cast<std::size_t>(j)], r.hi);
        t.lo += row[static_cast<std::size_t>(j)] * r.lo;
        g[static_cast<std::size_t>(j)] = AddDouble(g[static_cast<std::size_t>(j)], t);
      }
    }
    return true;
  });
  std::vector<long double> out(static_cast<std::size_t>(n));
  for (int j = 0; j < n; ++j) out[static_cast<std::size_t>(j)] = g[static_cast<std::size_t>(j)].hi + g[static_cast<std::size_t>(j)].lo;
  return out;
}

// The least-squares coefficients of x for n coefficients, by rotations in
// the centred and scaled variable; false when no meaningful answer exists.
bool WellConditionedFit(const std::string& data_file, int n, const XRange& range, long double* b) {
  Variable var;
  var.centre = range.min / 2 + range.max / 2;
  const long double half = range.max / 2 - range.min / 2;
  if (!(half > 0) || !std::isfinite(half)) return false;
  int exponent = 0;
  frexpl(half, &exponent);
  var.scale = ldexpl(1.0L, exponent);  // the power of two in [half, 2 half)
  StreamingLeastSquares ls(n);
  std::vector<long double> row(static_cast<std::size_t>(n));
  DataFileReader reader(data_file);
  ReadAllBlocks(reader, BlockPairs(reader.PairCount()), [&](std::span<const DataPair> block) {
    for (const DataPair& p : block) {
      Powers(var(p.x), n, row.data());
      ls.AddRow(row.data(), p.y);
    }
    return true;
  });
  std::vector<long double> a(static_cast<std::size_t>(n)), d(static_cast<std::size_t>(n));
  const ConditionedResult res = ls.Solve(a.data());
  if (!res.solved || !(res.condition < kMeaningfulCondition)) return false;
  for (int step = 0; step < kRefinements; ++step) {
    const std::vector<long double> g = Gradient(data_file, n, var, a.data());
    ls.SolveWithFactor(g.data(), d.data());
    for (int j = 0; j < n; ++j) a[static_cast<std::size_t>(j)] += d[static_cast<std::size_t>(j)];
  }
  ExpandShiftedPolynomial(a.data(), n, var.centre, var.scale, b);
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(b[i])) return false;
  return true;
}

}  // namespace

PolyFitOutcome FitPolynomialSoundly(FitSession& session, const std::string& data_file, int n) {
  PolyFitOutcome outcome;
  if (n < 1 || n > kMaxPolyCoefficients) return outcome;
  const auto previous = session.PolyCoef;
  const bool classic = PolyFitMatrix(session, n);

  std::vector<long double> b(static_cast<std::size_t>(n));
  const XRange range = ReadRange(data_file);
  const bool sound = range.any && WellConditionedFit(data_file, n, range, b.data());
  // Rotations of hopeless data may overflow; that is no later fit's failure.
  TakeFpuError();
  const long double extent = fmaxl(fabsl(range.min), fabsl(range.max));

  if (classic && sound && PolynomialsAgree(&session.PolyCoef[1], b.data(), n, extent, kAgreement)) {
    outcome = {true, SolveMethod::kClassic};
  } else if (sound) {
    for (int i = 0; i < n; ++i) session.PolyCoef[static_cast<std::size_t>(i + 1)] = b[static_cast<std::size_t>(i)];
    session.PolyCoef[0] = static_cast<long double>(n);
    outcome = {true, SolveMethod::kConditioned};
  } else if (classic) {
    session.PolyCoef = previous;
    outcome = {false, SolveMethod::kIllConditioned};
  } else {
    outcome = {false, SolveMethod::kClassic};  // singular, as before
  }
  session.FitSolveMethods[Index(kPolynomialFit)] = outcome.method;
  return outcome;
}

}  // namespace qx
