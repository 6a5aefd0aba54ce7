#pragma once
// The block /REFINE adds after the classic summary: the outcome of the
// least-squares refinement of the fit, its coefficients with their
// standard errors, and the figures that compare it with other fits.

#include <ostream>

#include "analysis/refine.h"

namespace qx {

// "REFINED : <outcome>", then per coefficient "       A : <value> +/- <se>",
// then RESSTD, SSR, R2 and AICC; a refinement that did not run writes its
// first line only.
void WriteRefinedSummary(const RefinedFit& refined, std::ostream& out);

}  // namespace qx
