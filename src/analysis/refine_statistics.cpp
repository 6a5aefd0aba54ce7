#include "analysis/refine_statistics.h"

#include <cmath>

#include "numerics/xmath.h"

namespace qx::refine {
namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;
// The 97.5 % point of the standard normal distribution.
constexpr long double kNormal975 = 1.95996398454005423552L;
// Beyond this many degrees of freedom the asymptotic series is exact to the
// last bits, and the closed form would sum too many terms.
constexpr std::int64_t kSeriesFrom = 2000;

// The Cornish-Fisher expansion of the t quantile in powers of 1/dof.
long double AsymptoticT975(long double dof) {
  const long double z = kNormal975;
  const long double z2 = z * z;
  const long double z3 = z2 * z, z5 = z3 * z2, z7 = z5 * z2, z9 = z7 * z2;
  const long double g1 = (z3 + z) / 4;
  const long double g2 = (5 * z5 + 16 * z3 + 3 * z) / 96;
  const long double g3 = (3 * z7 + 19 * z5 + 17 * z3 - 15 * z) / 384;
  const long double g4 = (79 * z9 + 776 * z7 + 1482 * z5 - 1920 * z3 - 945 * z) / 92160;
  return z + (g1 + (g2 + (g3 + g4 / dof) / dof) / dof) / dof;
}

}  // namespace

long double StudentTwoSided(long double t, std::int64_t dof) {
  // The finite sums in powers of cos(theta), tan(theta) = t / sqrt(dof).
  const long double nu = static_cast<long double>(dof);
  const long double root = sqrtl(nu + t * t);
  const long double sine = t / root;
  const long double cos2 = nu / (nu + t * t);
  if (dof % 2 == 0) {
    long double term = 1, sum = 1;
    for (std::int64_t k = 2; k <= dof - 2; k += 2) {
      term *= cos2 * static_cast<long double>(k - 1) / static_cast<long double>(k);
      sum += term;
    }
    return sine * sum;
  }
  const long double theta = xm::ArcTan(t / sqrtl(nu));
  if (dof == 1) return 2 * theta / kPi;
  const long double cosine = sqrtl(cos2);
  long double term = cosine, sum = cosine;
  for (std::int64_t k = 3; k <= dof - 2; k += 2) {
    term *= cos2 * static_cast<long double>(k - 1) / static_cast<long double>(k);
    sum += term;
  }
  return 2 * (theta + sine * sum) / kPi;
}

long double StudentT975(std::int64_t dof) {
  if (dof < 1) return NAN;
  if (dof >= kSeriesFrom) return AsymptoticT975(static_cast<long double>(dof));
  // A bracket, then regula falsi with the Illinois modification.
  long double lo = 0, hi = 2;
  long double f_lo = -0.95L, f_hi = StudentTwoSided(hi, dof) - 0.95L;
  while (f_hi < 0) {
    lo = hi;
    f_lo = f_hi;
    hi *= 2;
    f_hi = StudentTwoSided(hi, dof) - 0.95L;
  }
  int side = 0;
  for (int i = 0; i < 200 && hi - lo > hi * 1e-19L; ++i) {
    const long double t = (lo * f_hi - hi * f_lo) / (f_hi - f_lo);
    if (!(t > lo && t < hi)) break;
    const long double f = StudentTwoSided(t, dof) - 0.95L;
    if (f == 0) return t;
    if (f < 0) {
      lo = t;
      f_lo = f;
      if (side == -1) f_hi /= 2;
      side = -1;
    } else {
      hi = t;
      f_hi = f;
      if (side == 1) f_lo /= 2;
      side = 1;
    }
  }
  return (lo * f_hi - hi * f_lo) / (f_hi - f_lo);
}

bool InformationCriteria(std::int64_t n, int p, long double ssr, Criteria& out) {
  const std::int64_t k = p + 1;
  if (n <= k + 1 || !(ssr > 0) || !std::isfinite(ssr)) return false;
  const long double nn = static_cast<long double>(n);
  const long double kk = static_cast<long double>(k);
  const long double fit_term = nn * xm::Ln(ssr / nn);
  out.aicc = fit_term + 2 * kk + (2 * kk * (kk + 1)) / (nn - kk - 1);
  out.bic = fit_term + kk * xm::Ln(nn);
  return true;
}

}  // namespace qx::refine
