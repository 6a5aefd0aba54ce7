#pragma once
// The coefficients panel (viewer key C): the fit's coefficients and its
// three statistics. For fit 9 the viewer runs PolyStatsPass first when the
// statistics are not ready.

#include "fit/fit_catalog.h"
#include "analysis/text_page.h"
#include "fit/fit_session.h"

namespace qx {

// Yellow on blue, cursor hidden: the frame (1,1)-(79,3) with " Coefficients : ",
// then in the frame (1,4)-(79,25), in white, one line per coefficient
// (polynomial: letter, ": " and the value in 38-wide scientific form at
// (6, i); other fits: "A: ", "B: ", "C: " at (16, 5..7), fit 8 only "B: ")
// and the standard error, maximum error and correlation at rows 18..20 with
// their colons in column 30. The statistic lines come last: for a long
// polynomial they overwrite its lines 18..20 from their first column on.
TextPage CoefficientPanel(const FitSession& session, FitId fit);

}  // namespace qx
