#include "fit/fit_solve.h"

#include "fit/fit_session.h"
#include "fit/fit_table.h"
#include "fit/solve_review.h"
#include "fit/solver.h"
#include "numerics/fpu_guard.h"

namespace qx {

namespace {

// Solves one system; false when the solver reports it unusable. The
// exception record is cleared first so that a fit is judged only by its own
// solve, not by whatever the sums or an earlier back-transform left behind.
bool Solve(const NormalSystem& sys, long double* c) {
  TakeFpuError();
  long double inv[9] = {};
  InvertMatrix(sys.m, inv, sys.k);
  MultiplyMatrix(inv, sys.v, sys.k, 1, c);
  return !TakeSolverError();
}

}  // namespace

void SolveFixedFits(FitSession& session, const FitSums& sums, std::int32_t pairs) {
  const long double n = pairs;
  session.ClearSolveMethods();
  for (FitId f = kFirstFit; f <= kLastFit; ++f) {
    if (f == kPolynomialFit) continue;
    const Linearisation& linear = Spec(f).linear;
    FitResult& r = session.FitResults[f];
    if (BrokenNeeds(Spec(f).needs, sums) != 0) {
      r.Available = 0;
      continue;
    }
    long double c[3] = {};
    r.Available = Solve(linear.system(sums, n), c) ? 1 : 0;
    ReviewFixedSolution(session, f, sums, n, c, r.Available);
    linear.back_transform(c, r);
  }
}

void ApplyFixedSolution(FitResult& r, FitId fit, const long double* c) {
  r.Available = 1;
  Spec(fit).linear.back_transform(c, r);
  TakeFpuError();
}

}  // namespace qx
