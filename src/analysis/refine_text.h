#pragma once
// The refinement of a fit as text: the section of the text report, and the
// viewer's page of refined coefficients with their standard errors, 95 %
// intervals and the comparison figures.

#include <string>
#include <vector>

#include "analysis/refine.h"
#include "analysis/text_page.h"

namespace qx {

// The report's section, one string per line, without line ends: the
// outcome; per coefficient its value +/- standard error and its interval;
// the residual standard deviation, SSR (with the classic one), R2, adjusted
// R2, AICc and BIC; the correlation matrix. A refinement that did not run
// gives its outcome line alone.
std::vector<std::string> RefinementReportLines(const RefinedFit& refined);

// The viewer's page: as the report's section, fitted to 80 x 25 (a long
// polynomial shows its first coefficients and refers to the report), and
// a last line saying which curve the plot now shows.
TextPage RefinementPage(const RefinedFit& refined, bool refined_curve_shown);

}  // namespace qx
