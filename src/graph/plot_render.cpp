/*
 * Draws one frame of the plot in a fixed order, leaving out each part whose setting is off. The
 * current fit is loaded into the session first. A RefinedCurveScope lives for the whole redraw,
 * and its fit, which may be null, is reached through dc.refined.
 */
#include "graph/plot_render.h"

#include "fit/fit_results.h"
#include "graph/curve_trace.h"
#include "graph/refined_curve.h"

namespace graph {

void Redraw(DrawContext& dc, const std::string& data_file) {
  GraphView& v = dc.view;
  const GraphSettings& s = v.Settings;
  gfx::Canvas& g = dc.canvas();
  const GridSpacing grid = ViewMapping(v);
  dc.session.LoadCurrentFit(dc.fit);
  const RefinedCurveScope refined(dc.session, v, dc.fit);
  dc.refined = refined.Fit();
  g.SetLineStyle(gfx::LineStyle::Solid, 0, gfx::kNormalWidth);
  DrawPoleLines(dc);
  if (s.Grid) DrawGrid(dc, grid);
  DrawAxes(dc);
  if (s.GridLabels) DrawGridLabels(dc, grid);
  if (s.Titling) DrawTitles(dc);
  if (v.AxisLabels) DrawAxisLabels(dc);
  g.SetColor(s.CurveColor);
  g.MoveTo(-(v.ScreenRight / 2), v.ScreenBottom / 2);
  g.SetLineStyle(gfx::LineStyle::Solid, 0, s.LineThickness);
  if (s.DrawCurve) TraceCurve(dc);
  if (s.MarkStyle > -1) DrawDataPoints(dc, data_file);
  if (s.Residuals) DrawResiduals(dc, data_file);
  if (s.ZoomBox) DrawZoomBox(dc);
  // The scope ends when Redraw returns, so the pointer is cleared and cannot outlive it.
  dc.refined = nullptr;
}

}  // namespace graph
