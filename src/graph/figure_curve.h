#pragma once
// The fitted curve as the screen traces it (curve_trace.h), kept as
// pieces of vertices instead of pixels, so that a figure can redraw it at
// any resolution: the same domain, the same breaks at the poles, the same
// walls, the same spans cut short by a floating-point exception.

#include <vector>

#include "fit/fit_session.h"
#include "graph/draw_context.h"

namespace graph {

using CurvePiece = std::vector<CurvePoint>;

// Traces `fit` over a copy of `view` (whose mapping must be that of a
// redraw) on a scratch screen; the caller's screen and view stay as they
// are. Loads CurrentFit for the fit.
std::vector<CurvePiece> RecordCurve(qx::FitSession& session, const GraphView& view, qx::FitId fit);

}  // namespace graph
