#include "graph/refined_curve.h"

#include "fit/fit_table.h"

namespace graph {

RefinedCurveScope::RefinedCurveScope(const GraphView& view, qx::FitId fit) {
  const qx::RefinedFit* r = view.Refined.get();
  if (!view.ShowRefined || r == nullptr || !r->Refined() || r->fit != fit) return;
  refined_ = r;
  fit_ = qx::CurrentFit;
  poly_ = qx::PolyCoef;
  if (fit == qx::kPolynomialFit) {
    qx::PolyCoef.fill(0);
    qx::PolyCoef[0] = static_cast<long double>(r->count);
    for (int i = 0; i < r->count && i < qx::kMaxPolyCoefficients; ++i) qx::PolyCoef[static_cast<std::size_t>(i + 1)] = r->coef[static_cast<std::size_t>(i)];
  } else if (!qx::Spec(fit).a_in_curve) {
    qx::CurrentFit.B = r->coef[0];
  } else {
    qx::CurrentFit.A = r->coef[0];
    qx::CurrentFit.B = r->coef[1];
    if (r->count > 2) qx::CurrentFit.C = r->coef[2];
  }
}

RefinedCurveScope::~RefinedCurveScope() {
  if (refined_ == nullptr) return;
  qx::CurrentFit = fit_;
  qx::PolyCoef = poly_;
}

}  // namespace graph
