#include "fit/linearisation.h"

#include <cmath>
#include <initializer_list>

#include "numerics/ext_math.h"
#include "numerics/xmath.h"

namespace qx {

namespace {

// The basis functions besides 1; each fit uses one or two of them.
enum class Term { kX, kX2, kLnX, kInvX, kInvX2, kXLnX, kLnXOverX, kLnX2, kExpMinusX, kSinX, kCosX, kLn1MinusX };

struct Shape {
  FitTarget target = FitTarget::kY;
  int terms = 0;
  Term term[2] = {Term::kX, Term::kX};
};

Shape ShapeOf(FitId f) {
  using T = Term;
  constexpr FitTarget Y = FitTarget::kY, L = FitTarget::kLnY, Q = FitTarget::kInvY;
  switch (f) {
    case 1: return {Y, 1, {T::kX}};
    case 2: return {Y, 2, {T::kX, T::kX2}};
    case 3: return {L, 1, {T::kLnX}};
    case 4: case 12: return {L, 1, {T::kX}};
    case 5: return {Y, 1, {T::kLnX}};
    case 6: return {Y, 1, {T::kInvX}};
    case 7: return {L, 1, {T::kXLnX}};
    case 8: case 13: return {L, 1, {T::kInvX}};
    case 10: return {Q, 1, {T::kX}};
    case 11: case 24: return {Q, 2, {T::kX, T::kX2}};
    case 14: return {Q, 1, {T::kLnX}};
    case 15: return {Q, 1, {T::kInvX}};
    case 16: return {L, 1, {T::kLnXOverX}};
    case 17: return {Y, 2, {T::kX, T::kInvX2}};
    case 18: case 25: return {L, 2, {T::kInvX, T::kLnX}};
    case 19: return {Y, 1, {T::kExpMinusX}};
    case 20: return {Y, 2, {T::kSinX, T::kCosX}};
    case 21: return {L, 2, {T::kX, T::kX2}};
    case 22: return {Y, 2, {T::kInvX, T::kInvX2}};
    case 23: case 27: return {L, 2, {T::kX, T::kLnX}};
    case 26: return {L, 2, {T::kLnX, T::kLnX2}};
    case 28: return {L, 2, {T::kLnX, T::kLn1MinusX}};
    default: return {};
  }
}

bool Uses(const Shape& s, std::initializer_list<Term> any) {
  for (int i = 0; i < s.terms; ++i)
    for (Term t : any)
      if (s.term[i] == t) return true;
  return false;
}

}  // namespace

int LinearisedSize(FitId fit) {
  const int terms = ShapeOf(fit).terms;
  return terms > 0 ? terms + 1 : 0;
}

FitTarget TargetOf(FitId fit) { return ShapeOf(fit).target; }

bool Linearise(FitId fit, long double x, long double y, LinearisedPair& out) {
  const Shape s = ShapeOf(fit);
  if (s.terms == 0) return false;
  switch (s.target) {
    case FitTarget::kY: out.t = y; break;
    case FitTarget::kLnY:
      if (!(y > 0)) return false;
      out.t = xm::Ln(y);
      break;
    case FitTarget::kInvY:
      if (y == 0) return false;
      out.t = 1 / y;
      break;
  }
  const bool uses_ln = Uses(s, {Term::kLnX, Term::kXLnX, Term::kLnXOverX, Term::kLnX2});
  const bool uses_inv = Uses(s, {Term::kInvX, Term::kInvX2, Term::kLnXOverX});
  long double sine = 0, cosine = 0;
  if (Uses(s, {Term::kSinX, Term::kCosX})) xm::SinCos(x, &sine, &cosine);
  if (uses_ln && !(x > 0)) return false;
  if (uses_inv && x == 0) return false;
  const long double lnx = uses_ln ? xm::Ln(x) : 0;
  const long double rx = uses_inv ? 1 / x : 0;
  out.phi[0] = 1;
  for (int i = 0; i < s.terms; ++i) {
    long double v = 0;
    switch (s.term[i]) {
      case Term::kX: v = x; break;
      case Term::kX2: v = x * x; break;
      case Term::kLnX: v = lnx; break;
      case Term::kInvX: v = rx; break;
      case Term::kInvX2: v = rx * rx; break;
      case Term::kXLnX: v = x * lnx; break;
      case Term::kLnXOverX: v = lnx * rx; break;
      case Term::kLnX2: v = lnx * lnx; break;
      case Term::kExpMinusX: v = SafeExp(-x); break;
      case Term::kSinX: v = sine; break;
      case Term::kCosX: v = cosine; break;
      case Term::kLn1MinusX:
        if (!(x < 1)) return false;
        v = xm::Ln(1 - x);
        break;
    }
    out.phi[i + 1] = v;
  }
  for (int i = 0; i <= s.terms; ++i)
    if (!std::isfinite(out.phi[i])) return false;
  return std::isfinite(out.t);
}

}  // namespace qx
