#pragma once
// Where the analyses plug into the viewer's key loop: the panels, the
// report file and the printing are filled in by their own modules. A key
// whose action is empty is treated as a key the viewer does not know: it
// is read and dropped, and nothing is redrawn.

#include <functional>
#include <string>

#include "fit/fit_catalog.h"
#include "fit/fit_session.h"
#include "gfx/screen.h"
#include "graph/graph_view.h"

namespace graph {

// What an action may use. Actions that show a text page switch to text mode
// themselves (screen.RestoreCrtMode()) and return to graphics mode
// (screen.SetGraphMode()) before they end; the viewer then redraws. The
// report and the printing work on the graphics screen as it stands.
struct ViewerContext {
  qx::FitSession& session;
  gfx::Screen& screen;
  GraphView& view;
  qx::FitId fit;
  const std::string& data_file;
};

using ViewerAction = std::function<void(ViewerContext&)>;

struct ViewerHooks {
  // Statistics of the polynomial fit; run before `coefficients` and
  // `report` when the fit is 9 and view.PolyStatsReady is false. It sets
  // PolyStatsReady when it has obtained them; when it has not, the
  // coefficients or report are left out.
  ViewerAction poly_stats;
  ViewerAction coefficients;      // C
  ViewerAction data_comparison;   // D
  ViewerAction value_calculator;  // V
  ViewerAction report;            // P
  ViewerAction moments;           // M
  ViewerAction print;             // E
  ViewerAction export_plot;       // W
  ViewerAction refinement;        // F
};

}  // namespace graph
