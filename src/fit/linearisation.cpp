/*
 * Linearise turns one data pair into a fit's linear least-squares form: y is transformed as the
 * fit table says, phi[0] is 1 and phi[1..] hold the basis terms of x. LinearisedSize counts those
 * basis values, 0 where the fit has no basis. Any pair outside the domain or giving a non-finite
 * value is rejected with false.
 */
#include "fit/linearisation.h"

#include <cmath>
#include <initializer_list>

#include "fit/fit_table.h"
#include "numerics/ext_math.h"
#include "numerics/xmath.h"

namespace qx {

namespace {

using enum BasisTerm;

// How many terms the basis has besides 1.
int TermCount(const Linearisation& l) {
  int terms = 0;
  for (BasisTerm t : l.basis) terms += t != kNoTerm ? 1 : 0;
  return terms;
}

bool Uses(const Linearisation& l, std::initializer_list<BasisTerm> any) {
  for (BasisTerm used : l.basis)
    for (BasisTerm t : any)
      if (used == t) return true;
  return false;
}

}  // namespace

int LinearisedSize(FitId fit) {
  const int terms = TermCount(Spec(fit).linear);
  // Two terms give a size of 3 (the constant 1 plus both); with no terms the fit has no linear
  // form, hence 0.
  return terms > 0 ? terms + 1 : 0;
}

bool Linearise(FitId fit, long double x, long double y, LinearisedPair& out) {
  const Linearisation& s = Spec(fit).linear;
  const int terms = TermCount(s);
  if (terms == 0) return false;
  switch (s.y) {
    case YTransform::kY: out.t = y; break;
    case YTransform::kLnY:
      if (!(y > 0)) return false;
      out.t = xm::Ln(y);
      break;
    case YTransform::kInvY:
      if (y == 0) return false;
      out.t = 1 / y;
      break;
  }
  // ln x and 1/x are taken once and shared by every term that needs them; kLnXOverX needs both.
  const bool uses_ln = Uses(s, {kLnX, kXLnX, kLnXOverX, kLnX2});
  const bool uses_inv = Uses(s, {kInvX, kInvX2, kLnXOverX});
  long double sine = 0, cosine = 0;
  if (Uses(s, {kSinX, kCosX})) xm::SinCos(x, &sine, &cosine);
  // The domain is checked before Ln or the division runs, so a rejected pair computes neither.
  if (uses_ln && !(x > 0)) return false;
  if (uses_inv && x == 0) return false;
  const long double lnx = uses_ln ? xm::Ln(x) : 0;
  const long double rx = uses_inv ? 1 / x : 0;
  out.phi[0] = 1;
  for (int i = 0; i < terms; ++i) {
    long double v = 0;
    switch (s.basis[static_cast<std::size_t>(i)]) {
      case kNoTerm: break;
      case kX: v = x; break;
      case kX2: v = x * x; break;
      case kLnX: v = lnx; break;
      case kInvX: v = rx; break;
      case kInvX2: v = rx * rx; break;
      case kXLnX: v = x * lnx; break;
      case kLnXOverX: v = lnx * rx; break;
      case kLnX2: v = lnx * lnx; break;
      case kExpMinusX: v = SafeExp(-x); break;
      case kSinX: v = sine; break;
      case kCosX: v = cosine; break;
      case kLn1MinusX:
        if (!(x < 1)) return false;
        v = xm::Ln(1 - x);
        break;
    }
    out.phi[i + 1] = v;
  }
  // This also catches values that overflowed, such as x * x for a very large x.
  for (int i = 0; i <= terms; ++i)
    if (!std::isfinite(out.phi[i])) return false;
  return std::isfinite(out.t);
}

}  // namespace qx
