/*
 * Swaps the refined coefficients into the session for one redraw: the constructor saves CurrentFit
 * and PolyCoef before overwriting them, and the destructor puts the saved values back.
 */
#include "graph/refined_curve.h"

#include "fit/fit_table.h"

namespace graph {

RefinedCurveScope::RefinedCurveScope(qx::FitSession& session, const GraphView& view, qx::FitId fit)
    : session_(session) {
  const qx::RefinedFit* r = view.Refined.get();
  if (!view.ShowRefined || r == nullptr || !r->Refined() || r->fit != fit) return;
  refined_ = r;
  fit_ = session_.CurrentFit;
  poly_ = session_.PolyCoef;
  // PolyCoef holds the coefficient count at index 0 and the coefficients from index 1. The copy
  // stops at kMaxPolyCoefficients even when count is larger.
  if (fit == qx::kPolynomialFit) {
    session_.PolyCoef.fill(0);
    session_.PolyCoef[0] = static_cast<long double>(r->count);
    for (int i = 0; i < r->count && i < qx::kMaxPolyCoefficients; ++i)
      session_.PolyCoef[static_cast<std::size_t>(i + 1)] = r->coef[static_cast<std::size_t>(i)];
  } else if (!qx::Spec(fit).a_in_curve) {
    session_.CurrentFit.B = r->coef[0];
  } else {
    session_.CurrentFit.A = r->coef[0];
    session_.CurrentFit.B = r->coef[1];
    if (r->count > 2) session_.CurrentFit.C = r->coef[2];
  }
}

RefinedCurveScope::~RefinedCurveScope() {
  if (refined_ == nullptr) return;
  session_.CurrentFit = fit_;
  session_.PolyCoef = poly_;
}

}  // namespace graph
