#include "fit/solve_review.h"

#include <cmath>

#include "fit/conditioned_solve.h"
#include "fit/linearisation.h"
#include "numerics/fpu_guard.h"

namespace qx {

std::array<SolveMethod, 30> FitSolveMethods{};
std::array<DoubtfulFit, 30> DoubtfulFits{};

namespace {

// Classic coefficients within this relative distance of the
// well-conditioned ones are kept digit for digit.
constexpr long double kAgreement = 1e-10L;

enum class Target { kY, kLnY, kInvY };

struct PowerBasis {
  int k = 0;  // 0: the fit's basis is not 1, x[, x^2]
  Target target = Target::kY;
};

PowerBasis PowerBasisOf(FitId f) {
  switch (f) {
    case 1: return {2, Target::kY};
    case 2: return {3, Target::kY};
    case 4: case 12: return {2, Target::kLnY};
    case 21: return {3, Target::kLnY};
    case 10: return {2, Target::kInvY};
    case 11: case 24: return {3, Target::kInvY};
    default: return {};
  }
}

bool AllFinite(const long double* c, int k) {
  for (int i = 0; i < k; ++i)
    if (!std::isfinite(c[i])) return false;
  return true;
}

// The raw normal system of a fit with another basis, rebuilt for its
// condition: the same sums the classic solve used.
int ClassicMatrix(FitId f, const FitSums& s, long double n, long double* m) {
  auto two = [&](long double a, long double aa) {
    const long double t[4] = {n, a, a, aa};
    for (int i = 0; i < 4; ++i) m[i] = t[i];
    return 2;
  };
  auto three = [&](long double a, long double b, long double aa, long double ab, long double bb) {
    const long double t[9] = {n, a, b, a, aa, ab, b, ab, bb};
    for (int i = 0; i < 9; ++i) m[i] = t[i];
    return 3;
  };
  const auto& X = s.SumX;
  switch (f) {
    case 3: case 5: case 14: return two(s.lx, s.lx2);
    case 6: case 8: case 13: case 15: return two(s.r, s.r2);
    case 7: return two(s.xlx, s.xlx_2);
    case 16: return two(s.lxr, s.lxr_2);
    case 19: return two(s.e, s.ee);
    case 17: return three(X[1], s.r2, X[2], s.r, s.r4);
    case 18: case 25: return three(s.r, s.lx, s.r2, s.lxr, s.lx2);
    case 20: return three(s.s, s.c, s.ss, s.sc, s.cc);
    case 22: return three(s.r, s.r2, s.r2, s.r3, s.r4);
    case 23: case 27: return three(X[1], s.lx, X[2], s.xlx, s.lx2);
    case 26: return three(s.lx, s.lx2, s.lx2, s.lx3, s.lx4);
    case 28: return three(s.lx, s.l1, s.lx2, s.l1lx, s.l1_2);
    default: return 0;
  }
}

long double TargetSum(FitId f, const FitSums& s) {
  switch (TargetOf(f)) {
    case FitTarget::kY: return s.y;
    case FitTarget::kLnY: return s.ly;
    case FitTarget::kInvY: return s.q;
  }
  return 0;
}

SolveMethod ReviewPowerBasis(PowerBasis basis, const FitSums& sums, long double* c, std::uint8_t& available) {
  const ShiftedSums& sh = sums.shifted;
  const int k = basis.k;
  long double m[9], v[3], d[3], wc[3];
  for (int i = 0; i < k; ++i) {
    for (int j = 0; j < k; ++j) m[i * k + j] = sh.U[static_cast<std::size_t>(i + j)];
    switch (basis.target) {
      case Target::kY: v[i] = sh.UV[static_cast<std::size_t>(i)]; break;
      case Target::kLnY: v[i] = sh.ULy[static_cast<std::size_t>(i)]; break;
      case Target::kInvY: v[i] = sh.UQ[static_cast<std::size_t>(i)]; break;
    }
  }
  const ConditionedResult res = SolveNormalSystem(m, v, k, d);
  if (basis.target == Target::kY) d[0] += sh.y0;
  const bool sound = res.solved && res.condition < kMeaningfulCondition;
  if (sound) ExpandShiftedPolynomial(d, k, sh.x0, 1, wc);
  const bool classic = available == 1 && AllFinite(c, k);
  const long double extent = fmaxl(fabsl(sums.XMin), fabsl(sums.XMax));
  if (classic && sound && PolynomialsAgree(c, wc, k, extent, kAgreement)) return SolveMethod::kClassic;
  if (sound && AllFinite(wc, k)) {
    for (int i = 0; i < k; ++i) c[i] = wc[i];
    available = 1;
    return SolveMethod::kConditioned;
  }
  if (!classic) return SolveMethod::kClassic;  // failed as it always did
  available = 0;
  return SolveMethod::kIllConditioned;
}

}  // namespace

void ClearSolveMethods() {
  FitSolveMethods.fill(SolveMethod::kClassic);
  DoubtfulFits.fill(DoubtfulFit{});
}

void ReviewFixedSolution(FitId fit, const FitSums& sums, long double n, long double* c, std::uint8_t& available) {
  SolveMethod method = SolveMethod::kClassic;
  const PowerBasis basis = PowerBasisOf(fit);
  if (basis.k > 0) {
    method = ReviewPowerBasis(basis, sums, c, available);
  } else {
    long double m[9], v[3] = {}, unused[3];
    const int k = ClassicMatrix(fit, sums, n, m);
    if (k > 0) {
      const ConditionedResult res = SolveNormalSystem(m, v, k, unused);
      const long double condition = res.solved ? res.condition : HUGE_VALL;
      if (available != 1 || !(condition < kDoubtfulCondition)) {
        DoubtfulFit& doubt = DoubtfulFits[static_cast<std::size_t>(fit)];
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
  FitSolveMethods[static_cast<std::size_t>(fit)] = method;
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
