#include "batch/refine_summary.h"

#include <string>

#include "numerics/number_text.h"

namespace qx {
namespace {

std::string Scientific(long double v) { return RealToText(v, 23, -1); }

// A figure that the data cannot give (too few pairs, a perfect fit for the
// criteria) is said to be so rather than shown as a number.
std::string Figure(bool defined, long double v) { return defined ? Scientific(v) : " undefined"; }

}  // namespace

void WriteRefinedSummary(const RefinedFit& r, std::ostream& out) {
  out << "REFINED : " << r.OutcomeText() << "\n";
  if (!r.Refined()) return;
  for (int i = 0; i < r.count; ++i) {
    out << "       " << CoefficientLetter(r.fit, i) << " :" << Scientific(r.coef[i]);
    if (r.has_uncertainties) out << " +/-" << Scientific(r.std_error[i]);
    out << "\n";
  }
  const bool has_dof = r.pairs > r.count;
  out << "  RESSTD :" << Figure(has_dof, r.residual_sd) << "\n";
  out << "     SSR :" << Scientific(r.ssr) << "\n";
  out << "      R2 :" << Scientific(r.r2) << "\n";
  out << "    AICC :" << Figure(r.has_criteria, r.aicc) << "\n";
}

}  // namespace qx
