#pragma once
// Where a fitted curve runs off to infinity, read from its fit's pole rule
// (fit/fit_table.h) with coefficients A, B, C given in the curve's order.
// Two readers ask different questions: the graph viewer wants the poles it
// draws, by conventions its pictures have always followed; refinement must
// know, without exception, whether a pole lies among the data.

#include "fit/fit_table.h"

namespace qx {

struct PolePositions {
  int count = 0;  // 0, 1 or 2
  long double at[2] = {};
};

// The poles the viewer breaks the curve at. A curve that starts at x = 0
// ends there instead of running into a pole; a root the viewer does not
// draw (A = 0 in 1/(A + B x) and 1/(A + B ln x), a double root of a
// quadratic) gives none.
PolePositions DrawnPoles(const FitSpec& spec, long double A, long double B, long double C);

// Whether the curve has a pole in [lo, hi]: every root of a denominator
// counts, a denominator that vanishes everywhere counts anywhere, and so do
// x = 0 for the forms in 1/x and the ln x of 1/(A + B ln x) from 0 down.
bool PoleWithin(const FitSpec& spec, long double A, long double B, long double C, long double lo, long double hi);

}  // namespace qx
