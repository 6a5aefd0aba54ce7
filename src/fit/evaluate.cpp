#include "fit/evaluate.h"

#include <utility>

#include "numerics/ext_math.h"
#include "numerics/xmath.h"

namespace qx {

namespace {

// The operands of a formula computed where they are used.
struct Computed {
  long double x, a, b, c;
  const PolyCoefficients& poly;
  long double X() const { return x; }
  long double A() const { return a; }
  long double B() const { return b; }
  long double C() const { return c; }
  long double LnX() const { return xm::Ln(x); }
  long double LnA() const { return xm::Ln(a); }
  long double LnB() const { return xm::Ln(b); }
  long double PowX(long double e) const { return Power(x, e); }
  long double PowB(long double e) const { return Power(b, e); }
  long double PowE(long double e) const { return Power(kEulerE, e); }
  long double Polynomial() const {
    // The count is stored as a real; a table holds at most 20 coefficients,
    // so a larger count cannot reach past its end.
    int n = RoundClampInt(poly[0]);
    if (n > kMaxPolyCoefficients) n = kMaxPolyCoefficients;
    long double sum = 0;
    for (int i = 1; i <= n; ++i) sum = (Power(x, i - 1) * poly[i]) + sum;
    return sum;
  }
};

template <int F>
long double EvaluateFit(const CoefficientSet& c, const PolyCoefficients& poly, long double x) {
  return Formula<FitOf(F)>(Computed{x, c.A, c.B, c.C, poly});
}

template <int... F>
constexpr auto EvaluatorTable(std::integer_sequence<int, F...>) {
  return std::array<long double (*)(const CoefficientSet&, const PolyCoefficients&, long double), sizeof...(F)>{&EvaluateFit<F>...};
}
constexpr auto kEvaluators = EvaluatorTable(std::make_integer_sequence<int, kFitCount + 1>{});

}  // namespace

long double Evaluate(FitId fit, const CoefficientSet& c, const PolyCoefficients& poly, long double x) {
  return IsFit(fit) ? kEvaluators[Index(fit)](c, poly, x) : 0;
}

}  // namespace qx
