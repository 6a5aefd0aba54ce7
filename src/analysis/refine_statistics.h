#pragma once
// The statistics reported beside refined coefficients: the Student t
// quantile of the 95 % intervals and the information criteria.

#include <cstdint>

namespace qx::refine {

// P(|T| <= t) for Student's t with `dof` (>= 1) degrees of freedom.
long double StudentTwoSided(long double t, std::int64_t dof);

// The t with P(|T| <= t) = 0.95: the factor of a 95 % confidence interval.
long double StudentT975(std::int64_t dof);

// The criteria of a least-squares fit of p coefficients to n pairs with
// normal errors, the error variance counted as a further parameter
// (K = p + 1): AIC = n ln(SSR/n) + 2K, AICc = AIC + 2K(K+1)/(n-K-1),
// BIC = n ln(SSR/n) + K ln n. Defined for n > K + 1 and SSR > 0.
struct Criteria {
  long double aicc = 0, bic = 0;
};
bool InformationCriteria(std::int64_t n, int p, long double ssr, Criteria& out);

}  // namespace qx::refine
