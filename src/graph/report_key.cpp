// P: the text report of the fit on view, written beside the user's work in
// the current directory.

#include "graph/panel_keys.h"
#include "graph/viewer_message.h"
#include "analysis/report_file.h"

namespace graph {

void WriteReport(ViewerContext& ctx) {
  // The refinement the F key made, when it has, is the one the report shows.
  const qx::RefinedFit* refined = ctx.view.Refined && ctx.view.Refined->fit == ctx.fit ? ctx.view.Refined.get() : nullptr;
  const qx::ReportOutcome outcome = qx::WriteReportFile(ctx.session, ctx.fit, ctx.data_file, ".", refined);
  if (outcome.table_written) return;
  // A report without its table is easily mistaken for a complete one.
  ShowViewerMessage(ctx.screen, "THE REPORT HAS NO DATA TABLE",
                    outcome.path.string() + " holds the fit only: the data file " + ctx.data_file +
                        " could not be opened.");
}

}  // namespace graph
