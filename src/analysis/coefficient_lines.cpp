/*
 * Builds two pieces of a fit's report from a FitSession: the lettered coefficients and a note on
 * how the fit was solved.
 */
#include "analysis/coefficient_lines.h"

#include <algorithm>

#include "fit/fit_results.h"
#include "fit/fit_table.h"
#include "fit/solve_review.h"
#include "fit/evaluate.h"
#include "numerics/ext_math.h"

namespace qx::analysis_detail {

std::vector<NamedCoefficient> ReportCoefficients(const FitSession& session, FitId fit, bool b_alone_for_root) {
  std::vector<NamedCoefficient> out;
  if (fit == kPolynomialFit) {
    // The table has room for 20; a count beyond it cannot be shown.
    const int n = std::min<std::int32_t>(RoundClampLong(session.PolyCoef[0]), kMaxPolyCoefficients);
    for (int i = 1; i <= n; ++i) out.push_back({static_cast<char>(64 + i), session.PolyCoef[static_cast<std::size_t>(i)]});
    return out;
  }
  // Any other fit outside the fixed range yields an empty list.
  if (fit < kFirstFit || fit > kLastFit) return out;
  const FitResult& r = session.FitResults[static_cast<std::size_t>(fit)];
  // Fits without A in their curve give B alone when the caller asks for it.
  if (!Spec(fit).a_in_curve && b_alone_for_root) return {{'B', r.B}};
  out.push_back({'A', r.A});
  out.push_back({'B', r.B});
  if (FixedCoefficientCount(fit) == 3) out.push_back({'C', r.C});
  return out;
}

std::string SolveNote(const FitSession& session, FitId fit) {
  if (Number(fit) < 0 || Index(fit) >= session.FitSolveMethods.size()) return {};
  const SolveMethod method = session.FitSolveMethods[static_cast<std::size_t>(fit)];
  // A note appears only for the conditioned method; any other method, or a fit outside the table,
  // gives an empty string.
  return method == SolveMethod::kConditioned ? SolveMethodLine(method) : std::string();
}

}  // namespace qx::analysis_detail
