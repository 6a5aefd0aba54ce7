#pragma once
// Which coefficients a report shows for a fit, shared by the coefficient
// panel and the report file. Internal to the analyses.

#include <string>
#include <vector>

#include "fit/fit_catalog.h"
#include "fit/fit_session.h"

namespace qx::analysis_detail {

struct NamedCoefficient {
  char letter;  // 'A', 'B', 'C', … (the polynomial goes on up to 'T')
  long double value;
};

// Fit 9: PolyCoef's coefficients, as many as element 0 says (at most 20).
// Other fits: A, B and, for the three-coefficient fits, C, from FitResults;
// fit 8 lists B alone when `b_alone_for_root` (its A is not part of the curve).
std::vector<NamedCoefficient> ReportCoefficients(const FitSession& session, FitId fit, bool b_alone_for_root);

// The one line saying that the fit's answer came from the well-conditioned
// solve; empty for the classic one.
std::string SolveNote(const FitSession& session, FitId fit);

}  // namespace qx::analysis_detail
