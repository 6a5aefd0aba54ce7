#pragma once
// One redraw of the plot, always from a cleared screen and always in this
// order: pole lines, grid, axes, grid labels, title block and status lines,
// axis labels, the fitted curve, the data points, the residuals and the
// zoom box. Esc cuts the grid, label and curve loops short; any key stops
// the two walks over the data file (and is discarded).

#include <string>

#include "graph/draw_context.h"
#include "graph/view_mapping.h"

namespace graph {

// Derives the mapping (ViewMapping) and draws everything that the settings
// ask for. Reads `data_file` in blocks for the points and residuals;
// throws qx::DataFileError when it cannot be read.
void Redraw(DrawContext& dc, const std::string& data_file);

// The parts of a redraw, in their order; `g` is the redraw's grid spacing.
void DrawPoleLines(DrawContext& dc);
void DrawGrid(DrawContext& dc, const GridSpacing& g);
void DrawAxes(DrawContext& dc);
void DrawGridLabels(DrawContext& dc, const GridSpacing& g);
void DrawTitles(DrawContext& dc);
void DrawAxisLabels(DrawContext& dc);
void DrawDataPoints(DrawContext& dc, const std::string& data_file);
void DrawResiduals(DrawContext& dc, const std::string& data_file);
void DrawZoomBox(DrawContext& dc);

// The texts of the status lines.
std::string ZoomText(long double zoom);

}  // namespace graph
