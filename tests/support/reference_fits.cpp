/*
 * Computes fit results the plain way, as a yardstick for tests. A first pass over the data file
 * feeds every pair into the sums each fit needs; the fixed fits are solved from those sums; a
 * second pass adds each available fit's residuals; then the statistics are finished. The session's
 * results are reset first and filled in place, and the global exp-range flag is cleared at the
 * start and again between the passes.
 */
#include "support/reference_fits.h"

#include <cmath>
#include <span>

#include "data/data_file.h"
#include "fit/fit_solve.h"
#include "fit/residuals.h"
#include "fit/solver.h"
#include "fit/evaluate.h"
#include "numerics/ext_math.h"
#include "numerics/fpu_guard.h"
#include "numerics/xmath.h"

namespace qx::testing {
namespace {

// Adds one pair to every family of sums. SumX[k] and SumXY[k] receive x^k and y·x^k; for x = 2, y
// = 5 and four powers they get 1, 2, 4, 8 and 5, 10, 20, 40.
void AddPair(FitSums& s, long double x, long double y) {
  if (x > s.XMax) s.XMax = x;
  if (x < s.XMin) s.XMin = x;
  if (y > s.YMax) s.YMax = y;
  if (y < s.YMin) s.YMin = y;

  long double p = 1;
  for (int k = 0; k < kPowerSums; ++k) {
    s.SumX[k] += p;
    s.SumXY[k] += y * p;
    p = p * x;
  }

  long double sn, cs;
  xm::SinCos(x, &sn, &cs);
  s.y += y;
  s.yy += y * y;
  s.s += sn;
  s.c += cs;
  s.ss += sn * sn;
  s.cc += cs * cs;
  s.sc += sn * cs;
  s.ys += y * sn;
  s.yc += y * cs;

  // Once any exp(-x) has raised a range error, the exp sums stop growing for the rest of the pass,
  // since nothing in this function clears the flag.
  if (!ExpRangeFlag) {
    const long double ex = SafeExp(-x);
    if (TakeFpuError()) ExpRangeFlag = true;
    s.e += ex;
    s.ee += ex * ex;
    s.ye += y * ex;
  }
  if (x <= 0) {
    s.XNonPositive = true;
    if (x == 0) s.XZero = true;
  }
  if (y <= 0) {
    s.YNonPositive = true;
    if (y == 0) s.YZero = true;
  }
  long double rx = 0, qy = 0, lnx = 0, lny = 0;
  // The zero and sign flags are sticky and are set just above, so the pair that sets one is
  // already left out, and every later pair is too, even with a valid x or y.
  if (!s.XZero) {
    rx = 1 / x;
    s.r += rx;
    s.r2 += rx * rx;
    s.r3 += (rx * rx) * rx;
    s.r4 += ((rx * rx) * rx) * rx;
    s.yr += y * rx;
    s.yr2 += (y * rx) * rx;
  }
  if (!s.YZero) {
    qy = 1 / y;
    s.q += qy;
    s.xq += x * qy;
    s.x2q += (x * x) * qy;
  }
  if (!s.XNonPositive) {
    lnx = xm::Ln(x);
    s.lx += lnx;
    s.lx2 += lnx * lnx;
    s.lx3 += (lnx * lnx) * lnx;
    s.lx4 += ((lnx * lnx) * lnx) * lnx;
    s.ylx += y * lnx;
    s.xlx += x * lnx;
    s.xlx_2 += (x * lnx) * (x * lnx);
    s.lxr += lnx * rx;
    s.lxr_2 += (lnx * rx) * (lnx * rx);
  }
  if (!s.YNonPositive) {
    lny = xm::Ln(y);
    s.ly += lny;
    s.xly += x * lny;
    s.x2ly += (x * x) * lny;
  }
  if (!s.XNonPositive && !s.YNonPositive) {
    s.lxly += lnx * lny;
    s.lx2ly += (lnx * lnx) * lny;
    s.xlxly += (x * lnx) * lny;
    s.rlxly += (rx * lnx) * lny;
  }
  if (!s.XZero && !s.YNonPositive) s.rly += rx * lny;
  if (!s.XZero && !s.YZero) s.rq += rx * qy;
  if (!s.XNonPositive && !s.YZero) s.lxq += lnx * qy;
  // XMax already includes this x, so XMax < 1 makes 1 - x positive and its log defined; a later
  // pair with x >= 1 stops these sums for good.
  if (s.XMax < 1 && !s.XNonPositive && !s.YNonPositive) {
    const long double ln1 = xm::Ln(1 - x);
    s.l1 += ln1;
    s.l1_2 += ln1 * ln1;
    s.l1lx += ln1 * lnx;
    s.l1ly += ln1 * lny;
  }
  s.shifted.Add(x, y, lny, !s.YNonPositive, qy, !s.YZero);
}

// Adds one point's absolute error to each fit marked available, except the polynomial one, keeping
// the largest error and the sum of squares; each fit is loaded before it is evaluated.
void AddResiduals(FitSession& session, long double x, long double y) {
  for (FitId f = kFirstFit; f <= kLastFit; ++f) {
    FitResult& r = session.FitResults[static_cast<std::size_t>(f)];
    if (f == kPolynomialFit || r.Available != 1) continue;
    session.LoadCurrentFit(f);
    const long double d = fabsl(y - session.Evaluate(f, x));
    if (d > r.MaxError) r.MaxError = d;
    r.SumSqErr += d * d;
  }
}

}  // namespace

ReferenceResults ReferenceFits(FitSession& session, const std::string& file_name) {
  ResetFpu();
  ExpRangeFlag = false;
  ReferenceResults out;
  FitSums& sums = out.sums;
  sums.Clear();
  session.FitResults = {};
  for (FitId f = kFirstFit; f <= kLastFit; ++f) session.FitResults[static_cast<std::size_t>(f)].Available = 1;

  DataFileReader first(file_name);
  session.PairCount = first.PairCount();
  // The polynomial fit needs at least four pairs; a three-pair file leaves it unavailable.
  session.FitResults[kPolynomialFit].Available = session.PairCount >= 4 ? 1 : 0;
  const int block_pairs = BlockPairs(session.PairCount);
  ReadAllBlocks(first, block_pairs, [&](std::span<const DataPair> block) {
    for (const DataPair& p : block) AddPair(sums, p.x, p.y);
    return true;
  });
  session.XMin = sums.XMin;
  session.XMax = sums.XMax;
  session.YMin = sums.YMin;
  session.YMax = sums.YMax;

  // The first pass's exp failure is kept in the sums before the flag is cleared, so the solve
  // starts with a clear flag.
  sums.StepExpFailed = ExpRangeFlag;
  ExpRangeFlag = false;
  TakeSolverError();
  SolveFixedFits(session, sums, session.PairCount);

  DataFileReader second(file_name);
  ReadAllBlocks(second, block_pairs, [&](std::span<const DataPair> block) {
    for (const DataPair& p : block) AddResiduals(session, p.x, p.y);
    return true;
  });
  FinishStatistics(session, second.PairCount(), sums.y, sums.yy, &sums.shifted);
  session.FitsDone = true;

  out.fits = session.FitResults;
  out.best_corr = session.BestCorrFit;
  out.best_std_err = session.BestStdErrFit;
  return out;
}

}  // namespace qx::testing
