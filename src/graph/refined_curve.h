#pragma once
// The curve of the least-squares refinement in place of the classic one,
// for as long as a redraw needs it: Evaluate reads CurrentFit and PolyCoef,
// so the refined coefficients are put there and the classic ones come back
// when the scope ends.

#include <array>

#include "fit/fit_catalog.h"
#include "fit/fit_session.h"
#include "graph/graph_view.h"
#include "fit/evaluate.h"

namespace graph {

class RefinedCurveScope {
 public:
  // Does nothing unless the view shows a refined curve of `fit`; otherwise
  // puts its coefficients in the session's CurrentFit (or PolyCoef) until
  // the scope ends.
  RefinedCurveScope(qx::FitSession& session, const GraphView& view, qx::FitId fit);
  ~RefinedCurveScope();
  RefinedCurveScope(const RefinedCurveScope&) = delete;
  RefinedCurveScope& operator=(const RefinedCurveScope&) = delete;

  // The refinement now drawn, or nullptr when the curve is the classic one.
  const qx::RefinedFit* Fit() const { return refined_; }

 private:
  qx::FitSession& session_;
  const qx::RefinedFit* refined_ = nullptr;
  qx::CoefficientSet fit_;
  qx::PolyCoefficients poly_{};
};

}  // namespace graph
