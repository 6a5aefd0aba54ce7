#pragma once
// Everything the program knows about each fit, one entry per fit: what users
// see (name, equation), what the fitting run does (the data it refuses, the
// linear problem it solves and how the answer becomes A, B, C), what the
// residual pass needs ahead, how the graph viewer and the value calculator
// treat the curve's domain and poles, and where refinement finds its
// derivatives. The equation itself is Formula<F> in fit/fit_formulas.h, its
// derivatives ModelGradient<F> in fit/fit_gradients.h. Adding or changing a
// fit starts here.

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "fit/fit_formulas.h"
#include "fit/fit_gradients.h"
#include "fit/fit_id.h"
#include "fit/fit_results.h"
#include "fit/fit_sums.h"
#include "numerics/ext_math.h"
#include "numerics/xmath.h"

namespace qx {

// --- The data a fit needs before it is solved at all ---------------------

// Bits of FitSpec::needs; a fit whose need is broken by some pair is not
// solved (and the batch tables say which need failed).
enum DataNeed : unsigned {
  kNeedsXPositive = 1u << 0,
  kNeedsYPositive = 1u << 1,
  kNeedsXNonZero = 1u << 2,
  kNeedsYNonZero = 1u << 3,
  kNeedsXBelowOne = 1u << 4,
  kNeedsStepExp = 1u << 5,  // exp(-x) in range for every x
};

// The needs of `needs` that the data of `sums` break.
constexpr unsigned BrokenNeeds(unsigned needs, const FitSums& s) {
  unsigned broken = 0;
  if ((needs & kNeedsXPositive) && s.XNonPositive) broken |= kNeedsXPositive;
  if ((needs & kNeedsYPositive) && s.YNonPositive) broken |= kNeedsYPositive;
  if ((needs & kNeedsXNonZero) && s.XZero) broken |= kNeedsXNonZero;
  if ((needs & kNeedsYNonZero) && s.YZero) broken |= kNeedsYNonZero;
  if ((needs & kNeedsXBelowOne) && s.XMax >= 1) broken |= kNeedsXBelowOne;
  if ((needs & kNeedsStepExp) && s.StepExpFailed) broken |= kNeedsStepExp;
  return broken;
}

// --- The linear problem ------------------------------------------------------

// Normal equations of a fit's linear problem: m[i][j] = sum phi_i*phi_j,
// v[i] = sum phi_i*t for the basis phi and the transformed y, t.
struct NormalSystem {
  int k = 0;
  long double m[9] = {};
  long double v[3] = {};
};

// Basis 1, a: the sums of a and a^2 and the target sums.
constexpr NormalSystem Two(long double n, long double s1, long double s11, long double t0, long double t1) {
  NormalSystem sys;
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
constexpr NormalSystem Three(long double n, long double sa, long double sb, long double saa, long double sab,
                             long double sbb, long double t0, long double t1, long double t2) {
  NormalSystem sys;
  sys.k = 3;
  const long double m[9] = {n, sa, sb, sa, saa, sab, sb, sab, sbb};
  for (int i = 0; i < 9; ++i) sys.m[i] = m[i];
  sys.v[0] = t0;
  sys.v[1] = t1;
  sys.v[2] = t2;
  return sys;
}

// The transformed y the linear problem is fitted to.
enum class YTransform { kY, kLnY, kInvY };

// The basis functions of x besides the constant 1 that every basis starts
// with.
enum class BasisTerm : std::uint8_t {
  kNoTerm,
  kX,
  kX2,
  kLnX,
  kInvX,
  kInvX2,
  kXLnX,
  kLnXOverX,  // ln x / x
  kLnX2,      // (ln x)^2
  kExpMinusX,
  kSinX,
  kCosX,
  kLn1MinusX,  // ln(1 - x)
};

// Exponentials of solved coefficients above this are refused outright.
inline constexpr long double kSolvedExpLimit = 11000;

namespace fit_detail {
inline void Refuse(FitResult& r) { r.Available = 0; }
inline void ZeroAndRefuse(FitResult& r) {
  r.A = r.B = r.C = 0;
  r.Available = 0;
}
// SafeExp(v) into `out`; false when v was outside SafeExp's range. The
// range flag is cleared first, so that it tells of this exponential alone.
inline bool GuardedExp(long double v, long double& out) {
  ExpRangeFlag = false;
  out = SafeExp(v);
  return !ExpRangeFlag;
}
// SafeExp of a solved coefficient, refused above the limit.
inline void ExpOfSolved(FitResult& r, long double& coef, long double c) {
  if (c > kSolvedExpLimit)
    Refuse(r);
  else
    coef = SafeExp(c);
}
inline void Plain2(const long double* c, FitResult& r) {
  r.A = c[0];
  r.B = c[1];
}
inline void Plain3(const long double* c, FitResult& r) {
  r.A = c[0];
  r.B = c[1];
  r.C = c[2];
}
inline void ExpA(const long double* c, FitResult& r) {
  ExpOfSolved(r, r.A, c[0]);
  r.B = c[1];
}
inline void ExpAExpB(const long double* c, FitResult& r) {
  r.A = SafeExp(c[0]);
  r.B = SafeExp(c[1]);
  r.C = c[2];
}
}  // namespace fit_detail

struct Linearisation {
  YTransform y = YTransform::kY;
  // 1 and these; the polynomial's 1, x, ..., x^(n-1) of the user's order
  // are not listed.
  std::array<BasisTerm, 2> basis = {};
  // The basis is 1, x[, x^2]: the solve can be checked against the sums
  // about the first pair (fit/solve_review.h).
  bool powers_of_x = false;
  // The normal equations from the first pass's sums over n pairs.
  NormalSystem (*system)(const FitSums& s, long double n) = nullptr;
  // The solution c of the linear problem turned into the model's A, B, C;
  // may make the fit unavailable.
  void (*back_transform)(const long double* c, FitResult& r) = nullptr;
};

// --- The residual pass ----------------------------------------------------------

// The logarithm the residual pass takes once per pass instead of per pair.
enum class CoefficientLog { kNoLog, kLnA, kLnB, kLnE };

// --- The graph viewer and the value calculator ----------------------------------

// The part of the x axis the curve is drawn over.
enum class CurveDomain { AllX, PositiveX, UnitInterval, None };

// Where the curve runs off to infinity, in terms of its A, B, C
// (fit/fit_poles.h reads a rule for the viewer and for refinement).
enum class PoleRule {
  kNoPoles,
  kAtZero,              // x = 0, where the formula divides by x (a curve over x > 0 ends there)
  kLinearRoot,          // 1/(A + B x): x = -A/B
  kHyperbolicRoot,      // x/(A + B x): x = -A/B, none when A = 0
  kLogRoot,             // 1/(A + B ln x): x = exp(-A/B)
  kQuadraticRoots,      // 1/(A + B x + C x^2)
  kShiftedSquareRoots,  // 1/(A (x + B)^2 + C): x = -B +- sqrt(-C/A)
  kVanishingB,          // x/B: B = 0 leaves no curve at all
};

// y' at x from the coefficients as the curve uses them and, unless
// `gradient` is empty, its partial derivatives with respect to them: the
// fit's ModelGradient<F> (fit/fit_gradients.h), for the refinement.
using Gradient = long double (*)(long double x, std::span<const long double> c, std::span<long double> gradient);

struct FitSpec {
  FitId id = FitId::None;
  std::string_view name = {};      // code page 437, shown as stored ("Hyberbolic")
  std::string_view equation = {};  // code page 437, shown as stored
  // How many of A, B, C the run fills: 2 or 3 (0 for the polynomial, whose
  // order the user chooses).
  int coefficients = 0;
  bool a_in_curve = true;  // false: A is solved and kept but not used
  unsigned needs = 0;      // DataNeed bits
  Linearisation linear;
  // Transcendental functions per pair in the formula (LnX taken ahead is
  // free): the residual pass hands out the dear fits first.
  int cost = 0;
  bool uses_ln_x = false;
  CoefficientLog coefficient_log = CoefficientLog::kNoLog;
  CurveDomain curve = CurveDomain::None;
  PoleRule poles = PoleRule::kNoPoles;
  // With the coefficients of a fitting run, the viewer reads the poles of
  // this fit instead, from its coefficients and by its rule.
  FitId classic_poles_of = FitId::None;
  // The short walls beside a pole that show which way the curve runs off.
  bool pole_walls = true;
  std::string_view pole_note = {};  // why a fit's poles are treated apart
  // The value calculator rejects x <= 0 before evaluating.
  bool value_needs_positive_x = false;
  Gradient gradient = nullptr;  // filled in for every fit below
};

namespace fit_detail {

using enum FitId;
using enum YTransform;
using enum BasisTerm;
using enum CoefficientLog;
using enum PoleRule;

constexpr unsigned kXYPositive = kNeedsXPositive | kNeedsYPositive;

// clang-format off
inline constexpr std::array<FitSpec, kFitCount + 1> kEntries = {{
  {},
  {.id = Linear, .name = "Linear", .equation = "Y=A+B*X", .coefficients = 2,
   .linear = {kY, {kX}, true,
    [](const FitSums& s, long double n) { return Two(n, s.SumX[1], s.SumX[2], s.SumXY[0], s.SumXY[1]); },
    Plain2},
   .curve = CurveDomain::AllX},
  {.id = Quadratic, .name = "Quadratic", .equation = "Y=A+B*X+C*X^2", .coefficients = 3,
   .linear = {kY, {kX, kX2}, true,
    [](const FitSums& s, long double n) {
      const auto& X = s.SumX;
      return Three(n, X[1], X[2], X[2], X[3], X[4], s.SumXY[0], s.SumXY[1], s.SumXY[2]);
    },
    Plain3},
   .curve = CurveDomain::AllX},
  {.id = Power, .name = "Power", .equation = "Y=A*X^B", .coefficients = 2, .needs = kXYPositive,
   .linear = {kLnY, {kLnX}, false,
    [](const FitSums& s, long double n) { return Two(n, s.lx, s.lx2, s.ly, s.lxly); },
    ExpA},
   .cost = 1, .uses_ln_x = true, .curve = CurveDomain::PositiveX, .value_needs_positive_x = true},
  {.id = Exponential, .name = "Exponential", .equation = "Y=A*EXP(B*X)", .coefficients = 2, .needs = kNeedsYPositive,
   .linear = {kLnY, {kX}, true,
    [](const FitSums& s, long double n) { return Two(n, s.SumX[1], s.SumX[2], s.ly, s.xly); },
    ExpA},
   .cost = 1, .coefficient_log = kLnE, .curve = CurveDomain::AllX},
  {.id = Logarithm, .name = "Logarithm", .equation = "Y=A+B*LN(X)", .coefficients = 2, .needs = kNeedsXPositive,
   .linear = {kY, {kLnX}, false,
    [](const FitSums& s, long double n) { return Two(n, s.lx, s.lx2, s.y, s.ylx); },
    Plain2},
   .uses_ln_x = true, .curve = CurveDomain::PositiveX, .value_needs_positive_x = true},
  {.id = Hyperbolic, .name = "Hyberbolic", .equation = "Y=A+B/X", .coefficients = 2, .needs = kNeedsXNonZero,
   .linear = {kY, {kInvX}, false,
    [](const FitSums& s, long double n) { return Two(n, s.r, s.r2, s.y, s.yr); },
    Plain2},
   .curve = CurveDomain::AllX, .poles = kAtZero},
  {.id = SuperGeometric, .name = "Super Geometric", .equation = "Y=A*X^(B*X)", .coefficients = 2, .needs = kXYPositive,
   .linear = {kLnY, {kXLnX}, false,
    [](const FitSums& s, long double n) { return Two(n, s.xlx, s.xlx_2, s.ly, s.xlxly); },
    ExpA},
   .cost = 1, .uses_ln_x = true, .coefficient_log = kLnA, .curve = CurveDomain::PositiveX,
   .value_needs_positive_x = true},
  {.id = Root, .name = "Root", .equation = "Y=B^(1/X)", .coefficients = 2, .a_in_curve = false,
   .needs = kNeedsYPositive | kNeedsXNonZero,
   .linear = {kLnY, {kInvX}, false,
    [](const FitSums& s, long double n) { return Two(n, s.r, s.r2, s.ly, s.rly); },
    [](const long double* c, FitResult& r) {
      r.A = c[0];
      if (c[1] > kSolvedExpLimit || !GuardedExp(c[1], r.B) || r.B == 0) Refuse(r);
    }},
   .cost = 1, .coefficient_log = kLnB, .curve = CurveDomain::PositiveX, .poles = kAtZero,
   .value_needs_positive_x = true},
  {.id = Polynomial, .name = "Polynomial", .equation = "Y=A+B*X+C*X^2+D*X^3...", .coefficients = 0,
   .linear = {kY, {}, true, nullptr, nullptr},
   .curve = CurveDomain::AllX},
  {.id = ReciprocalLine, .name = "Reciprocal Line", .equation = "Y=1/(A+B*X)", .coefficients = 2,
   .needs = kNeedsYNonZero,
   .linear = {kInvY, {kX}, true,
    [](const FitSums& s, long double n) { return Two(n, s.SumX[1], s.SumX[2], s.q, s.xq); },
    Plain2},
   .curve = CurveDomain::AllX, .poles = kLinearRoot},
  {.id = ReciprocalQuadratic, .name = "Reciprocal Quadratic", .equation = "Y=1/(A+B*X+C*X^2)", .coefficients = 3,
   .needs = kNeedsYNonZero,
   .linear = {kInvY, {kX, kX2}, true,
    [](const FitSums& s, long double n) {
      const auto& X = s.SumX;
      return Three(n, X[1], X[2], X[2], X[3], X[4], s.q, s.xq, s.x2q);
    },
    Plain3},
   .curve = CurveDomain::AllX, .poles = kQuadraticRoots},
  {.id = ModifiedPower, .name = "Modified Power", .equation = "Y=A*B^X", .coefficients = 2, .needs = kNeedsYPositive,
   .linear = {kLnY, {kX}, true,
    [](const FitSums& s, long double n) { return Two(n, s.SumX[1], s.SumX[2], s.ly, s.xly); },
    [](const long double* c, FitResult& r) {
      if (c[0] > kSolvedExpLimit || c[1] > kSolvedExpLimit) {
        Refuse(r);
      } else {
        r.A = SafeExp(c[0]);
        r.B = SafeExp(c[1]);
      }
    }},
   .cost = 1, .coefficient_log = kLnB, .curve = CurveDomain::PositiveX, .value_needs_positive_x = true},
  {.id = ModifiedExponential, .name = "Modified Exponential", .equation = "Y=A*EXP(B*X)", .coefficients = 2,
   .needs = kNeedsYPositive | kNeedsXNonZero,
   .linear = {kLnY, {kInvX}, false,
    [](const FitSums& s, long double n) { return Two(n, s.r, s.r2, s.ly, s.rly); },
    ExpA},
   .cost = 1, .curve = CurveDomain::AllX, .poles = kAtZero, .pole_walls = false,
   .pole_note = "exp(B/x) runs to 0 on one side of x = 0 and off to infinity on the other, so no wall is drawn"},
  {.id = ReciprocalLogarithm, .name = "Reciprocal Logarithm", .equation = "Y=1/(A+B*LN(X))", .coefficients = 2,
   .needs = kNeedsXPositive | kNeedsYNonZero,
   .linear = {kInvY, {kLnX}, false,
    [](const FitSums& s, long double n) { return Two(n, s.lx, s.lx2, s.q, s.lxq); },
    Plain2},
   .uses_ln_x = true, .curve = CurveDomain::PositiveX, .poles = kLogRoot, .value_needs_positive_x = true},
  {.id = ReciprocalHyperbolic, .name = "Reciprocal Hyperbolic", .equation = "Y=X/(A+B*X)", .coefficients = 2,
   .needs = kNeedsXNonZero | kNeedsYNonZero,
   .linear = {kInvY, {kInvX}, false,
    [](const FitSums& s, long double n) { return Two(n, s.r, s.r2, s.q, s.rq); },
    // 1/y = B + A/x: the coefficient of 1/x is A.
    [](const long double* c, FitResult& r) {
      r.A = c[1];
      r.B = c[0];
    }},
   .curve = CurveDomain::AllX, .poles = kHyperbolicRoot},
  {.id = ModifiedGeometric, .name = "Modified Geometric", .equation = "Y=A*X^(B/X)", .coefficients = 2,
   .needs = kXYPositive,
   .linear = {kLnY, {kLnXOverX}, false,
    [](const FitSums& s, long double n) { return Two(n, s.lxr, s.lxr_2, s.ly, s.rlxly); },
    ExpA},
   .cost = 1, .uses_ln_x = true, .coefficient_log = kLnA, .curve = CurveDomain::PositiveX, .poles = kAtZero,
   .value_needs_positive_x = true},
  {.id = HeatCapacity, .name = "Heat Capacity", .equation = "Y=A+B*X+C/X^2", .coefficients = 3, .needs = kNeedsXNonZero,
   .linear = {kY, {kX, kInvX2}, false,
    [](const FitSums& s, long double n) {
      return Three(n, s.SumX[1], s.r2, s.SumX[2], s.r, s.r4, s.y, s.SumXY[1], s.yr2);
    },
    Plain3},
   .curve = CurveDomain::AllX, .poles = kAtZero},
  {.id = VaporPressure, .name = "Vapor Pressure", .equation = "Y=EXP(A+B/X+C*LN(X))", .coefficients = 3,
   .needs = kXYPositive,
   .linear = {kLnY, {kInvX, kLnX}, false,
    [](const FitSums& s, long double n) { return Three(n, s.r, s.lx, s.r2, s.lxr, s.lx2, s.ly, s.rly, s.lxly); },
    Plain3},
   .cost = 1, .uses_ln_x = true, .curve = CurveDomain::PositiveX, .value_needs_positive_x = true},
  {.id = ExponentialStep, .name = "Exponential Step", .equation = "Y=A*[1-B*EXP(-X)]", .coefficients = 2,
   .needs = kXYPositive | kNeedsStepExp,
   .linear = {kY, {kExpMinusX}, false,
    [](const FitSums& s, long double n) { return Two(n, s.e, s.ee, s.y, s.ye); },
    [](const long double* c, FitResult& r) {
      if (c[0] == 0) {
        ZeroAndRefuse(r);
      } else {
        r.A = c[0];
        r.B = -c[1] / c[0];
      }
    }},
   .cost = 1, .curve = CurveDomain::AllX},
  {.id = Sinusoidal, .name = "Sinusoidal", .equation = "Y=A+B*SIN(X+C)", .coefficients = 3,
   .linear = {kY, {kSinX, kCosX}, false,
    [](const FitSums& s, long double n) { return Three(n, s.s, s.c, s.ss, s.sc, s.cc, s.y, s.ys, s.yc); },
    [](const long double* c, FitResult& r) {
      r.A = c[0];
      long double t = 0;
      if (c[1] == 0)
        Refuse(r);
      else
        t = c[2] / c[1];
      r.C = xm::ArcTan(t);
      const long double cosine = xm::Cos(r.C);
      if (cosine == 0)
        Refuse(r);
      else
        r.B = c[1] / cosine;
    }},
   .cost = 1, .curve = CurveDomain::AllX},
  {.id = Gaussian, .name = "Gaussian", .equation = "Y=A*EXP(-(X-B)^2/(2*C^2))", .coefficients = 3,
   .needs = kNeedsYPositive,
   .linear = {kLnY, {kX, kX2}, true,
    [](const FitSums& s, long double n) {
      const auto& X = s.SumX;
      return Three(n, X[1], X[2], X[2], X[3], X[4], s.ly, s.xly, s.x2ly);
    },
    [](const long double* c, FitResult& r) {
      if (c[2] >= 0) {
        ZeroAndRefuse(r);
      } else {
        r.C = sqrtl(1 / (-2 * c[2]));
        r.B = (r.C * r.C) * c[1];
        r.A = SafeExp((r.B * r.B) / (2 * (r.C * r.C)) + c[0]);
      }
    }},
   .cost = 1, .curve = CurveDomain::AllX},
  {.id = Inverse, .name = "Inverse", .equation = "Y=A+B/X+C/X^2", .coefficients = 3, .needs = kNeedsXNonZero,
   .linear = {kY, {kInvX, kInvX2}, false,
    [](const FitSums& s, long double n) { return Three(n, s.r, s.r2, s.r2, s.r3, s.r4, s.y, s.yr, s.yr2); },
    Plain3},
   .curve = CurveDomain::AllX, .poles = kAtZero},
  {.id = Hoerl, .name = "Hoerl", .equation = "Y=A*B^X*X^C", .coefficients = 3, .needs = kXYPositive,
   .linear = {kLnY, {kX, kLnX}, false,
    [](const FitSums& s, long double n) {
      return Three(n, s.SumX[1], s.lx, s.SumX[2], s.xlx, s.lx2, s.ly, s.xly, s.lxly);
    },
    ExpAExpB},
   .cost = 2, .uses_ln_x = true, .coefficient_log = kLnB, .curve = CurveDomain::PositiveX,
   .value_needs_positive_x = true},
  {.id = Cauchy, .name = "Cauchy", .equation = "Y=1/(A*(X+B)^2+C)", .coefficients = 3, .needs = kNeedsYNonZero,
   .linear = {kInvY, {kX, kX2}, true,
    [](const FitSums& s, long double n) {
      const auto& X = s.SumX;
      return Three(n, X[1], X[2], X[2], X[3], X[4], s.q, s.xq, s.x2q);
    },
    [](const long double* c, FitResult& r) {
      if (c[2] == 0) {
        ZeroAndRefuse(r);
      } else {
        r.A = c[2];
        r.B = c[1] / (2 * c[2]);
        r.C = c[0] - (r.B * r.B) * c[2];
      }
    }},
   .curve = CurveDomain::AllX, .poles = kShiftedSquareRoots, .classic_poles_of = ReciprocalQuadratic,
   .pole_note = "the run fits its 1/y as the same quadratic in x as fit 11, so a run's poles are read from fit 11's "
                "coefficients; refined coefficients give their own"},
  {.id = ModifiedHoerl, .name = "Modified Hoerl", .equation = "Y=A*B^(1/X)*X^C", .coefficients = 3,
   .needs = kXYPositive,
   .linear = {kLnY, {kInvX, kLnX}, false,
    [](const FitSums& s, long double n) { return Three(n, s.r, s.lx, s.r2, s.lxr, s.lx2, s.ly, s.rly, s.lxly); },
    ExpAExpB},
   .cost = 2, .uses_ln_x = true, .coefficient_log = kLnB, .curve = CurveDomain::PositiveX, .poles = kAtZero,
   .value_needs_positive_x = true},
  {.id = LogNormal, .name = "Log Normal", .equation = "Y=A*EXP[(LN(X)-B)^2/C]", .coefficients = 3, .needs = kXYPositive,
   .linear = {kLnY, {kLnX, kLnX2}, false,
    [](const FitSums& s, long double n) {
      return Three(n, s.lx, s.lx2, s.lx2, s.lx3, s.lx4, s.ly, s.lxly, s.lx2ly);
    },
    [](const long double* c, FitResult& r) {
      if (c[2] == 0) {
        ZeroAndRefuse(r);
      } else {
        r.C = 1 / c[2];
        r.B = -(c[1] * r.C) / 2;
        if (!GuardedExp(c[0] - (r.B * r.B) / r.C, r.A)) Refuse(r);
      }
    }},
   .cost = 1, .uses_ln_x = true, .curve = CurveDomain::PositiveX, .value_needs_positive_x = true},
  {.id = Gamma, .name = "Gamma", .equation = "Y=(A*(X/B)^C)*EXP(X/B)", .coefficients = 3, .needs = kXYPositive,
   .linear = {kLnY, {kX, kLnX}, false,
    [](const FitSums& s, long double n) {
      return Three(n, s.SumX[1], s.lx, s.SumX[2], s.xlx, s.lx2, s.ly, s.xly, s.lxly);
    },
    [](const long double* c, FitResult& r) {
      if (c[2] == 0) {
        ZeroAndRefuse(r);
      } else {
        r.C = c[2];
        r.B = 1 / c[1];
        if (!GuardedExp(c[2] * xm::Ln(1 / c[1]) + c[0], r.A) || r.B <= 0) Refuse(r);
      }
    }},
   .cost = 3, .curve = CurveDomain::PositiveX, .poles = kVanishingB},
  {.id = Beta, .name = "Beta", .equation = "Y=A*(X^B)*(1-X)^C", .coefficients = 3,
   .needs = kXYPositive | kNeedsXBelowOne,
   .linear = {kLnY, {kLnX, kLn1MinusX}, false,
    [](const FitSums& s, long double n) {
      return Three(n, s.lx, s.l1, s.lx2, s.l1lx, s.l1_2, s.ly, s.lxly, s.l1ly);
    },
    [](const long double* c, FitResult& r) {
      if (c[2] == 0) {
        ZeroAndRefuse(r);
      } else {
        r.C = c[2];
        r.B = c[1];
        if (!GuardedExp(c[0], r.A)) Refuse(r);
      }
    }},
   .cost = 3, .uses_ln_x = true, .curve = CurveDomain::UnitInterval},
}};
// clang-format on

// Every fit's gradient is its ModelGradient<F>.
template <int... N>
constexpr std::array<FitSpec, kFitCount + 1> WithGradients(std::array<FitSpec, kFitCount + 1> entries,
                                                         std::integer_sequence<int, N...> /*fits*/) {
  ((entries[static_cast<std::size_t>(N + 1)].gradient = &ModelGradient<FitOf(N + 1)>), ...);
  return entries;
}

}  // namespace fit_detail

inline constexpr std::array<FitSpec, kFitCount + 1> kFitTable =
    fit_detail::WithGradients(fit_detail::kEntries, std::make_integer_sequence<int, kFitCount>{});

// Every entry sits at the index of its number.
constexpr bool EntriesInOrder() {
  for (int i = 1; i <= kFitCount; ++i)
    if (kFitTable[static_cast<std::size_t>(i)].id != FitOf(i)) return false;
  return true;
}
static_assert(EntriesInOrder(), "the fit table is out of order");

// A linear problem has a coefficient for 1 and one for each basis term.
constexpr bool BasesMatchCoefficients() {
  for (const FitSpec& spec : kFitTable) {
    if (spec.coefficients == 0) continue;  // the polynomial's basis is the user's
    int terms = 1;
    for (BasisTerm t : spec.linear.basis) terms += t != BasisTerm::kNoTerm ? 1 : 0;
    if (terms != spec.coefficients) return false;
  }
  return true;
}
static_assert(BasesMatchCoefficients(), "a fit's basis does not match its coefficients");

// The entry of a fit; FitId::None (and anything outside 1..28) gives the
// empty entry, whose curve has no domain.
constexpr const FitSpec& Spec(FitId fit) { return IsFit(fit) ? kFitTable[Index(fit)] : kFitTable[0]; }

}  // namespace qx
