#pragma once
// The plot of a fit as a figure for a paper, drawn with cairo from the
// viewer's state: the viewing area, the axis titles typed in the viewer
// ("x" and "y" when none), the curve's colour, width and visibility, the
// grid and pole-line switches and the residual switch.
//
// Contents: a legend above the plot (the fit's name, a sample of the curve
// and of the data marker, the equation, the coefficients and the
// statistics); a frame with ticks and tick labels on its edges; the data
// as markers (always, whatever mark the screen uses); the fitted curve
// traced around its poles exactly as on screen (figure_curve.h), clipped
// to the frame; and, when residuals are on, a panel below with the
// residuals (fitted minus observed, as the screen plots them) on an axis of
// their own.

#include <cairo.h>

#include <stdexcept>
#include <string>

#include "fit/fit_catalog.h"
#include "fit/fit_session.h"
#include "graph/graph_view.h"

namespace graph {

struct FigureSource {
  qx::FitSession& session;  // the results drawn; the curve loads its fit
  const GraphView& view;  // its mapping must be that of a redraw
  qx::FitId fit;
  std::string data_file;
};

// Positions in points (1/72 inch), y downwards.
struct FigureLayout {
  double width = 0, height = 0;
  double left = 0, right = 0;   // the frame's sides, both panels
  double top = 0, bottom = 0;   // the plot panel
  bool residuals = false;
  double res_top = 0, res_bottom = 0;
  long double res_lo = -1, res_hi = 1;  // the residual axis
  int legend_lines = 0;

  long double x_lo = 0, x_hi = 1, y_lo = 0, y_hi = 1;  // the viewing area

  double X(long double x) const;
  double Y(long double y) const;
  double ResidualY(long double r) const;
};

// Reads the data file for the residual axis when residuals are on; throws
// qx::DataFileError when it cannot be read.
FigureLayout LayoutFigure(const FigureSource& src);

// Draws onto `cr` in points; throws qx::DataFileError when the data file
// cannot be read.
void DrawFigure(cairo_t* cr, const FigureSource& src, const FigureLayout& layout);

class FigureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class FigureFormat { Svg, Pdf };

// The whole file's bytes. Throws FigureError when cairo fails and
// qx::DataFileError when the data file cannot be read.
std::string RenderFigure(const FigureSource& src, FigureFormat format);

}  // namespace graph
