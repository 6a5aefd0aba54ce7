/*
 * Rechecks each fixed fit's classic solution after the first pass. Power-basis fits are solved
 * again from the shifted sums, and that answer confirms, replaces or voids the classic
 * coefficients. For other bases only the normal matrix's condition is estimated, and a poor or
 * failed classic solve is recorded in the session as doubtful. Either way the chosen method is
 * stored per fit and the floating-point record is cleared.
 */
#include "fit/solve_review.h"

#include <cmath>

#include "fit/conditioned_solve.h"
#include "fit/fit_session.h"
#include "fit/fit_table.h"
#include "numerics/fpu_guard.h"

namespace qx {

namespace {

// Classic coefficients within this relative distance of the
// well-conditioned ones are kept digit for digit.
constexpr long double kAgreement = 1e-10L;

struct PowerBasis {
  int k = 0;  // 0: the fit's basis is not 1, x[, x^2]
  YTransform target = YTransform::kY;
};

// Polynomial fits are left out although their basis is powers of x; for the others k is the
// coefficient count and target the transform of y.
PowerBasis PowerBasisOf(FitId f) {
  const FitSpec& spec = Spec(f);
  if (!spec.linear.powers_of_x || f == kPolynomialFit) return {};
  return {spec.coefficients, spec.linear.y};
}

bool AllFinite(const long double* c, int k) {
  for (int i = 0; i < k; ++i)
    if (!std::isfinite(c[i])) return false;
  return true;
}

long double TargetSum(FitId f, const FitSums& s) {
  switch (Spec(f).linear.y) {
    case YTransform::kY: return s.y;
    case YTransform::kLnY: return s.ly;
    case YTransform::kInvY: return s.q;
  }
  return 0;
}

// Builds the shifted normal matrix from U (entry i, j is sum u^(i+j)) and the matching target
// sums, solves it, and expands the shifted polynomial back into powers of x about x0.
SolveMethod ReviewPowerBasis(PowerBasis basis, const FitSums& sums, long double* c, std::uint8_t& available) {
  const ShiftedSums& sh = sums.shifted;
  const int k = basis.k;
  long double m[9], v[3], d[3], wc[3];
  for (int i = 0; i < k; ++i) {
    for (int j = 0; j < k; ++j) m[i * k + j] = sh.U[static_cast<std::size_t>(i + j)];
    switch (basis.target) {
      case YTransform::kY: v[i] = sh.UV[static_cast<std::size_t>(i)]; break;
      case YTransform::kLnY: v[i] = sh.ULy[static_cast<std::size_t>(i)]; break;
      case YTransform::kInvY: v[i] = sh.UQ[static_cast<std::size_t>(i)]; break;
    }
  }
  const ConditionedResult res = SolveNormalSystem(m, v, k, d);
  // Only the y target was summed as v = y - y0, so only its constant term takes y0 back; ln y and
  // 1/y were summed unshifted.
  if (basis.target == YTransform::kY) d[0] += sh.y0;
  const bool sound = res.solved && res.condition < kMeaningfulCondition;
  if (sound) ExpandShiftedPolynomial(d, k, sh.x0, 1, wc);
  const bool classic = available == 1 && AllFinite(c, k);
  const long double extent = fmaxl(fabsl(sums.XMin), fabsl(sums.XMax));
  // Classic coefficients that agree with the shifted answer over the data's x range are kept
  // unchanged.
  if (classic && sound && PolynomialsAgree(c, wc, k, extent, kAgreement)) return SolveMethod::kClassic;
  if (sound && AllFinite(wc, k)) {
    for (int i = 0; i < k; ++i) c[i] = wc[i];
    available = 1;
    return SolveMethod::kConditioned;
  }
  // With no sound shifted answer and no usable classic one, the classic verdict is left as it was.
  if (!classic) return SolveMethod::kClassic;  // failed as it always did
  available = 0;
  return SolveMethod::kIllConditioned;
}

}  // namespace

void ReviewFixedSolution(FitSession& session, FitId fit, const FitSums& sums, long double n, long double* c, std::uint8_t& available) {
  SolveMethod method = SolveMethod::kClassic;
  const PowerBasis basis = PowerBasisOf(fit);
  if (basis.k > 0) {
    method = ReviewPowerBasis(basis, sums, c, available);
  } else {
    // The raw normal system of a fit with another basis, rebuilt for its
    // condition: the same sums the classic solve used.
    const NormalSystem sys = Spec(fit).linear.system(sums, n);
    const long double* m = sys.m;
    long double v[3] = {}, unused[3];
    const int k = sys.k;
    if (k > 0) {
      const ConditionedResult res = SolveNormalSystem(m, v, k, unused);
      const long double condition = res.solved ? res.condition : HUGE_VALL;
      // Recorded as doubtful when the classic solve failed or the condition reaches
      // kDoubtfulCondition; a NaN condition counts through the negated comparison.
      if (available != 1 || !(condition < kDoubtfulCondition)) {
        DoubtfulFit& doubt = session.DoubtfulFits[Index(fit)];
        doubt = {true, available, {}, condition};
        for (int i = 0; i < k; ++i) {
          doubt.c[i] = c[i];
          doubt.sum_basis[i] = m[i];
        }
        doubt.sum_t = TargetSum(fit, sums);
        if (available == 1 && !(condition < kMeaningfulCondition)) {
          available = 0;
          method = SolveMethod::kIllConditioned;
        }
      }
    }
  }
  // This review's own arithmetic (an overflow in a hopeless system) must
  // not be charged to the next fit's solve.
  TakeFpuError();
  session.FitSolveMethods[Index(fit)] = method;
}

std::string SolveMethodLine(SolveMethod method) {
  switch (method) {
    case SolveMethod::kConditioned: return "solved with centred x: the plain solve lost accuracy";
    case SolveMethod::kIllConditioned: return "no meaningful answer: the equations are too ill-conditioned";
    case SolveMethod::kClassic: break;
  }
  return {};
}

}  // namespace qx
