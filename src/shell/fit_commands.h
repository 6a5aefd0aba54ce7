#pragma once
// The commands that show the results of a fitting run: the Select Fit loop,
// the two ranking windows and the graph of one fit.

#include "fit/fit_catalog.h"
#include "analysis/rankings.h"
#include "shell/shell_state.h"

namespace shell {

// The fit list until Cancel: an unavailable fit is refused with a message,
// the polynomial is set up first, any other fit opens its graph.
void SelectFitLoop(ShellState& state);

// A ranking window, run modally until Esc. Best AICc refines the fits
// first; a data file that cannot be read then is reported instead.
void ShowRanking(ShellState& state, qx::RankingMode mode);

// The graph of `fit`; a failure (no display, unreadable data) is shown in an
// error box and the shell goes on.
void ShowGraphOf(ShellState& state, qx::FitId fit);

}  // namespace shell
