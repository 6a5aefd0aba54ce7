#include "graph/panel_keys.h"

#include "data/data_file.h"
#include "graph/viewer_message.h"
#include "analysis/report_file.h"

namespace graph {
namespace {

// The viewer's files fail on the user's disk, not in the program: the user
// is told and the plot comes back.
ViewerAction Guarded(void (*action)(ViewerContext&)) {
  return [action](ViewerContext& ctx) {
    try {
      action(ctx);
    } catch (const qx::DataFileError& e) {
      ShowViewerMessage(ctx.screen, "CANNOT READ THE DATA FILE", e.what());
    } catch (const qx::ReportFileError& e) {
      ShowViewerMessage(ctx.screen, "CANNOT WRITE THE REPORT", e.what());
    }
  };
}

}  // namespace

ViewerHooks DefaultViewerHooks() {
  ViewerHooks hooks;
  hooks.poly_stats = Guarded(ObtainPolyStats);
  hooks.coefficients = Guarded(ShowCoefficients);
  hooks.data_comparison = Guarded(ShowDataComparison);
  hooks.value_calculator = Guarded(RunValueCalculator);
  hooks.report = Guarded(WriteReport);
  hooks.moments = Guarded(ShowMoments);
  hooks.print = Guarded(PrintGraph);
  hooks.export_plot = Guarded(ExportPlot);
  hooks.refinement = Guarded(ShowRefinement);
  return hooks;
}

}  // namespace graph
