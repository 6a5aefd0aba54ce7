#pragma once
// The fitted curve: one vertex per screen column, kept to the part of the
// x axis where the fit's formula is meant for (x > 0 for the logarithmic
// and power forms, 0 < x < 1 for the Beta form), broken at the poles of the
// rational fits with a short wall on each side showing which way the curve
// runs off to infinity.

#include "fit/fit_session.h"
#include "fit/fit_table.h"
#include "graph/draw_context.h"
#include "graph/graph_view.h"

namespace graph {

using qx::CurveDomain;
CurveDomain DomainOf(qx::FitId fit);

// Looks for poles of `fit` with the coefficients of the last fitting run
// (fits 11 and 24 use fit 11's quadratic in x fitted to 1/y), or with those
// of `refined` when the refined curve is the one drawn (fit 24 then uses
// its own A (x + B)^2 + C). Sets PoleCount (1 or 2), Pole1, Pole2 and
// returns true when there are poles; otherwise returns false and leaves
// those fields as they were.
bool FindPoles(const qx::FitSession& session, GraphView& view, qx::FitId fit,
               const qx::RefinedFit* refined = nullptr);

// Draws the curve in the canvas's current colour and line width; Esc cuts
// it short. Needs the mapping of the current redraw.
void TraceCurve(DrawContext& dc);

// Draws the curve over the columns strictly between `from` and `to`, in
// that direction. A floating-point exception ends the span quietly; false
// when Esc stopped it.
bool TraceSpan(DrawContext& dc, int from, int to);

// The approach to the pole at x = p from its left and from its right.
void PoleWallLeft(DrawContext& dc, long double p);
void PoleWallRight(DrawContext& dc, long double p);

}  // namespace graph
