// W: the plot on view as picture files in the current directory.

#include "gfx/png_io.h"
#include "graph/figure_files.h"
#include "graph/panel_keys.h"
#include "graph/view_mapping.h"
#include "graph/viewer_message.h"

namespace graph {

void ExportPlot(ViewerContext& ctx) {
  GraphView view = ctx.view;
  ViewMapping(view);  // the mapping of the redraw on screen, derived afresh
  const FigureSource src{ctx.session, view, ctx.fit, ctx.data_file};
  PlotFileNames names;
  try {
    names = WritePlotFiles(ctx.screen.Graphics().Pixels(), src);
  } catch (const FigureFileError& e) {
    ShowViewerMessage(ctx.screen, "CANNOT WRITE THE PLOT", e.what());
    return;
  } catch (const FigureError& e) {
    ShowViewerMessage(ctx.screen, "CANNOT DRAW THE FIGURE", e.what());
    return;
  }
  ShowViewerMessage(ctx.screen, "PLOT WRITTEN",
                    "The screen is in " + names.png + ", the figure in " + names.svg + " and " + names.pdf + ".");
}

}  // namespace graph
