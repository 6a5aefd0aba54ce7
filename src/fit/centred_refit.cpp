#include "fit/centred_refit.h"

#include <cmath>

#include "fit/conditioned_solve.h"
#include "fit/fit_session.h"
#include "fit/fit_solve.h"
#include "fit/linearisation.h"
#include "fit/solve_review.h"
#include "numerics/fpu_guard.h"

namespace qx {

namespace {

constexpr long double kAgreement = 1e-10L;

bool AllFinite(const long double* c, int k) {
  for (int i = 0; i < k; ++i)
    if (!std::isfinite(c[i])) return false;
  return true;
}

// Each coefficient compared with its own size or, where it is nearly zero,
// with the size of the largest term on the data (a millionth of it).
bool CoefficientsAgree(const long double* a, const long double* b, int k, const long double* extent) {
  long double largest = 0;
  for (int j = 0; j < k; ++j) largest = fmaxl(largest, fabsl(b[j]) * extent[j]);
  for (int j = 0; j < k; ++j) {
    long double size = fabsl(b[j]);
    if (extent[j] > 0) size = fmaxl(size, 1e-6L * largest / extent[j]);
    if (!(fabsl(a[j] - b[j]) <= kAgreement * size)) return false;
  }
  return true;
}

}  // namespace

// The solve's own rounding grows with the condition of the equilibrated
// centred system; besides, each centred value carries the rounding of the
// basis value it came from (ln x near 1e6 is good to 1e-18 absolutely, its
// spread over the data may be 1e-6), which the least-squares answer carries
// times the condition of the centred basis itself, the square root.
long double CentredRefit::RelativeError(const Problem& p, long double condition) const {
  constexpr long double kUnit = 0x1p-62L;  // two roundings of a basis value
  const long double n = session_.PairCount;
  long double worst = 0;
  for (int j = 1; j < p.k; ++j) {
    const long double spread = sqrtl(p.gram[j * p.k + j] / n);
    if (!(spread > 0)) return HUGE_VALL;
    worst = fmaxl(worst, kUnit * p.extent[j] / spread);
  }
  return condition * 0x1p-64L + sqrtl(condition) * worst;
}

long double CentreOf(long double sum, long double n) {
  const long double mean = n > 0 ? sum / n : 0;
  return std::isfinite(mean) ? mean : 0;
}

CentredRefit::CentredRefit(FitSession& session) : session_(session) {
  const long double n = session.PairCount;
  for (FitId f = kFirstFit; f <= kLastFit; ++f) {
    const DoubtfulFit& doubt = session.DoubtfulFits[static_cast<std::size_t>(f)];
    if (!doubt.doubtful) continue;
    Problem p;
    p.fit = f;
    p.k = LinearisedSize(f);
    if (p.k == 0) continue;
    for (int j = 1; j < p.k; ++j) p.centre[j] = CentreOf(doubt.sum_basis[j], n);
    p.centre_t = CentreOf(doubt.sum_t, n);
    problems_.push_back(p);
  }
}

void CentredRefit::Accumulate(std::span<const DataPair> pairs) {
  for (Problem& p : problems_) {
    if (p.outside) continue;
    const int k = p.k;
    for (const DataPair& pair : pairs) {
      LinearisedPair lp;
      if (!Linearise(p.fit, pair.x, pair.y, lp)) {
        p.outside = true;
        break;
      }
      long double u[3];
      for (int j = 0; j < k; ++j) {
        u[j] = lp.phi[j] - p.centre[j];
        p.extent[j] = fmaxl(p.extent[j], fabsl(lp.phi[j]));
      }
      const long double w = lp.t - p.centre_t;
      for (int i = 0; i < k; ++i) {
        for (int j = 0; j < k; ++j) p.gram[i * k + j] += u[i] * u[j];
        p.rhs[i] += u[i] * w;
      }
    }
  }
  // Values outside a fit's domain are that fit's concern, not a later solve's.
  TakeFpuError();
}

void CentredRefit::Finish() {
  for (const Problem& p : problems_) {
    const std::size_t f = static_cast<std::size_t>(p.fit);
    const DoubtfulFit& doubt = session_.DoubtfulFits[f];
    const int k = p.k;
    long double a[3] = {};
    bool sound = false;
    if (!p.outside) {
      const ConditionedResult res = SolveNormalSystem(p.gram, p.rhs, k, a);
      // Back from the centred basis: the intercept takes the centres.
      long double intercept = a[0] + p.centre_t;
      for (int j = 1; j < k; ++j) intercept -= a[j] * p.centre[j];
      a[0] = intercept;
      sound = res.solved && AllFinite(a, k) && RelativeError(p, res.condition) < kMeaningfulError;
    }
    TakeFpuError();
    const bool classic = doubt.available == 1 && AllFinite(doubt.c, k);
    if (classic && sound && CoefficientsAgree(doubt.c, a, k, p.extent)) continue;
    if (sound) {
      ApplyFixedSolution(session_.FitResults[f], p.fit, a);
      session_.FitSolveMethods[f] = SolveMethod::kConditioned;
    } else if (classic && !(doubt.condition < kMeaningfulCondition)) {
      session_.FitResults[f].Available = 0;
      session_.FitSolveMethods[f] = SolveMethod::kIllConditioned;
    }
  }
}

}  // namespace qx
