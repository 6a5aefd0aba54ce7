#include "fit/fit_solve.h"

#include <cmath>

#include "fit/fit_results.h"
#include "fit/solve_review.h"
#include "fit/solver.h"
#include "numerics/ext_math.h"
#include "numerics/fpu_guard.h"
#include "numerics/xmath.h"

namespace qx {

namespace {

// Exponentials of solved coefficients above this are refused outright.
constexpr long double kExpLimit = 11000;

// Normal equations of one fit: M[i][j] = sum phi_i*phi_j, v[i] = sum phi_i*t.
struct System {
  int k = 0;
  long double m[9] = {};
  long double v[3] = {};
};

System Two(long double n, long double s1, long double s11, long double t0, long double t1) {
  System sys;
  sys.k = 2;
  sys.m[0] = n;
  sys.m[1] = s1;
  sys.m[2] = s1;
  sys.m[3] = s11;
  sys.v[0] = t0;
  sys.v[1] = t1;
  return sys;
}

// Basis 1, a, b: s_a, s_b, s_aa, s_ab, s_bb and the target sums.
System Three(long double n, long double sa, long double sb, long double saa, long double sab,
             long double sbb, long double t0, long double t1, long double t2) {
  System sys;
  sys.k = 3;
  const long double m[9] = {n, sa, sb, sa, saa, sab, sb, sab, sbb};
  for (int i = 0; i < 9; ++i) sys.m[i] = m[i];
  sys.v[0] = t0;
  sys.v[1] = t1;
  sys.v[2] = t2;
  return sys;
}

// Solves one system; false when the solver reports it unusable. The
// exception record is cleared first so that a fit is judged only by its own
// solve, not by whatever the sums or an earlier back-transform left behind.
bool Solve(const System& sys, long double* c) {
  TakeFpuError();
  long double inv[9] = {};
  InvertMatrix(sys.m, inv, sys.k);
  MultiplyMatrix(inv, sys.v, sys.k, 1, c);
  return !TakeSolverError();
}

struct Fit {
  FitResult& r;
  void Unavailable() { r.Available = 0; }
  void Zeros() {
    r.A = r.B = r.C = 0;
    r.Available = 0;
  }
  // G(c): SafeExp of a solved coefficient, refused above the limit.
  void Exp(long double& coef, long double c) {
    if (c > kExpLimit)
      Unavailable();
    else
      coef = SafeExp(c);
  }
};

System SystemOf(FitId f, const FitSums& s, long double n) {
  const auto& X = s.SumX;
  const auto& XY = s.SumXY;
  switch (f) {
    case 1: return Two(n, X[1], X[2], XY[0], XY[1]);
    case 2: return Three(n, X[1], X[2], X[2], X[3], X[4], XY[0], XY[1], XY[2]);
    case 3: return Two(n, s.lx, s.lx2, s.ly, s.lxly);
    case 4: return Two(n, X[1], X[2], s.ly, s.xly);
    case 5: return Two(n, s.lx, s.lx2, s.y, s.ylx);
    case 6: return Two(n, s.r, s.r2, s.y, s.yr);
    case 7: return Two(n, s.xlx, s.xlx_2, s.ly, s.xlxly);
    case 8: return Two(n, s.r, s.r2, s.ly, s.rly);
    case 10: return Two(n, X[1], X[2], s.q, s.xq);
    case 11: return Three(n, X[1], X[2], X[2], X[3], X[4], s.q, s.xq, s.x2q);
    case 12: return Two(n, X[1], X[2], s.ly, s.xly);
    case 13: return Two(n, s.r, s.r2, s.ly, s.rly);
    case 14: return Two(n, s.lx, s.lx2, s.q, s.lxq);
    case 15: return Two(n, s.r, s.r2, s.q, s.rq);
    case 16: return Two(n, s.lxr, s.lxr_2, s.ly, s.rlxly);
    case 17: return Three(n, X[1], s.r2, X[2], s.r, s.r4, s.y, XY[1], s.yr2);
    case 18: return Three(n, s.r, s.lx, s.r2, s.lxr, s.lx2, s.ly, s.rly, s.lxly);
    case 19: return Two(n, s.e, s.ee, s.y, s.ye);
    case 20: return Three(n, s.s, s.c, s.ss, s.sc, s.cc, s.y, s.ys, s.yc);
    case 21: return Three(n, X[1], X[2], X[2], X[3], X[4], s.ly, s.xly, s.x2ly);
    case 22: return Three(n, s.r, s.r2, s.r2, s.r3, s.r4, s.y, s.yr, s.yr2);
    case 23: return Three(n, X[1], s.lx, X[2], s.xlx, s.lx2, s.ly, s.xly, s.lxly);
    case 24: return Three(n, X[1], X[2], X[2], X[3], X[4], s.q, s.xq, s.x2q);
    case 25: return Three(n, s.r, s.lx, s.r2, s.lxr, s.lx2, s.ly, s.rly, s.lxly);
    case 26: return Three(n, s.lx, s.lx2, s.lx2, s.lx3, s.lx4, s.ly, s.lxly, s.lx2ly);
    case 27: return Three(n, X[1], s.lx, X[2], s.xlx, s.lx2, s.ly, s.xly, s.lxly);
    case 28: return Three(n, s.lx, s.l1, s.lx2, s.l1lx, s.l1_2, s.ly, s.lxly, s.l1ly);
    default: return {};
  }
}

// The data conditions under which a fit is not even solved.
bool Excluded(FitId f, const FitSums& s) {
  const bool xnp = s.XNonPositive, ynp = s.YNonPositive, xz = s.XZero, yz = s.YZero;
  switch (f) {
    case 3: case 7: case 16: case 18: case 23: case 25: case 26: case 27:
      return xnp || ynp;
    case 4: case 12: case 21: return ynp;
    case 5: return xnp;
    case 6: case 17: case 22: return xz;
    case 8: case 13: return ynp || xz;
    case 10: case 11: case 24: return yz;
    case 14: return xnp || yz;
    case 15: return xz || yz;
    case 19: return xnp || ynp || s.StepExpFailed;
    case 28: return xnp || ynp || s.XMax >= 1;
    default: return false;
  }
}

// Turns the solution c of fit f's linear problem into the model's A, B, C.
void BackTransform(FitId f, const long double* c, Fit fit) {
  FitResult& r = fit.r;
  switch (f) {
    case 1: case 5: case 6: case 10: case 14:
      r.A = c[0];
      r.B = c[1];
      break;
    case 2: case 11: case 17: case 18: case 22:
      r.A = c[0];
      r.B = c[1];
      r.C = c[2];
      break;
    case 3: case 4: case 7: case 13: case 16:
      fit.Exp(r.A, c[0]);
      r.B = c[1];
      break;
    case 8:
      r.A = c[0];
      if (c[1] > kExpLimit) {
        fit.Unavailable();
      } else {
        ExpRangeFlag = false;
        r.B = SafeExp(c[1]);
        if (ExpRangeFlag || r.B == 0) fit.Unavailable();
      }
      break;
    case 12:
      if (c[0] > kExpLimit || c[1] > kExpLimit) {
        fit.Unavailable();
      } else {
        r.A = SafeExp(c[0]);
        r.B = SafeExp(c[1]);
      }
      break;
    case 15:
      r.A = c[1];
      r.B = c[0];
      break;
    case 19:
      if (c[0] == 0) {
        fit.Zeros();
      } else {
        r.A = c[0];
        r.B = -c[1] / c[0];
      }
      break;
    case 20: {
      r.A = c[0];
      long double t = 0;
      if (c[1] == 0)
        fit.Unavailable();
      else
        t = c[2] / c[1];
      r.C = xm::ArcTan(t);
      const long double cosine = xm::Cos(r.C);
      if (cosine == 0)
        fit.Unavailable();
      else
        r.B = c[1] / cosine;
      break;
    }
    case 21:
      if (c[2] >= 0) {
        fit.Zeros();
      } else {
        r.C = sqrtl(1 / (-2 * c[2]));
        r.B = (r.C * r.C) * c[1];
        r.A = SafeExp((r.B * r.B) / (2 * (r.C * r.C)) + c[0]);
      }
      break;
    case 23: case 25:
      r.A = SafeExp(c[0]);
      r.B = SafeExp(c[1]);
      r.C = c[2];
      break;
    case 24:
      if (c[2] == 0) {
        fit.Zeros();
      } else {
        r.A = c[2];
        r.B = c[1] / (2 * c[2]);
        r.C = c[0] - (r.B * r.B) * c[2];
      }
      break;
    case 26:
      if (c[2] == 0) {
        fit.Zeros();
      } else {
        ExpRangeFlag = false;
        r.C = 1 / c[2];
        r.B = -(c[1] * r.C) / 2;
        r.A = SafeExp(c[0] - (r.B * r.B) / r.C);
        if (ExpRangeFlag) fit.Unavailable();
      }
      break;
    case 27:
      if (c[2] == 0) {
        fit.Zeros();
      } else {
        ExpRangeFlag = false;
        r.C = c[2];
        r.B = 1 / c[1];
        r.A = SafeExp(c[2] * xm::Ln(1 / c[1]) + c[0]);
        if (ExpRangeFlag || r.B <= 0) fit.Unavailable();
      }
      break;
    case 28:
      if (c[2] == 0) {
        fit.Zeros();
      } else {
        ExpRangeFlag = false;
        r.C = c[2];
        r.B = c[1];
        r.A = SafeExp(c[0]);
        if (ExpRangeFlag) fit.Unavailable();
      }
      break;
    default:
      break;
  }
}

}  // namespace

void SolveFixedFits(const FitSums& sums, std::int32_t pairs) {
  const long double n = pairs;
  ClearSolveMethods();
  for (FitId f = kFirstFit; f <= kLastFit; ++f) {
    if (f == kPolynomialFit) continue;
    FitResult& r = FitResults[static_cast<std::size_t>(f)];
    if (Excluded(f, sums)) {
      r.Available = 0;
      continue;
    }
    long double c[3] = {};
    r.Available = Solve(SystemOf(f, sums, n), c) ? 1 : 0;
    ReviewFixedSolution(f, sums, n, c, r.Available);
    BackTransform(f, c, Fit{r});
  }
}

void ApplyFixedSolution(FitId fit, const long double* c) {
  FitResult& r = FitResults[static_cast<std::size_t>(fit)];
  r.Available = 1;
  BackTransform(fit, c, Fit{r});
  TakeFpuError();
}

}  // namespace qx
