#pragma once
// The viewer's analysis keys: the text panels C, D, V and M, the text
// report P, the printing E and the polynomial statistics that C and P need
// first. ShowGraph uses DefaultViewerHooks() unless its caller sets others.
//
// Every action is meant to be followed by the key loop's full redraw. The
// panels leave graphics mode for the text screen and come back to a cleared
// graphics screen; P and E work on the graphics screen as it stands.
//
// A data file, report file or printer settings file that fails inside an
// action does not end the program: the action stops, its message is shown
// on the text screen until a key is pressed, and the viewer goes on.

#include "graph/viewer_hooks.h"

namespace graph {

// All of the actions below, each guarded as described above.
ViewerHooks DefaultViewerHooks();

// The unguarded actions; they throw what their analyses throw
// (qx::DataFileError, qx::ReportFileError).

// Fit 9's R, standard error and maximum error from one pass over the data,
// with its progress page; sets view.PolyStatsReady.
void ObtainPolyStats(ViewerContext& ctx);
// C: the coefficients and statistics until a key is pressed.
void ShowCoefficients(ViewerContext& ctx);
// D: the table of x, y and y'; Up, Down, PgUp and PgDn scroll, Esc and
// Enter leave.
void ShowDataComparison(ViewerContext& ctx);
// V: y' for typed x values until an empty line is entered.
void RunValueCalculator(ViewerContext& ctx);
// M: the moments of y and y', group by group as the passes end.
void ShowMoments(ViewerContext& ctx);
// P: the report in the first free k.PRN of the current directory, with no
// message when it is complete; a report that could not take the data
// table says so.
void WriteReport(ViewerContext& ctx);
// E: the graphics screen without the hotkey hint on the printer of
// PRNCFG.CFG (created as Epson, LPT1 when missing). Epson printer errors
// end the dump silently; Esc stops a LaserJet dump, which still ejects
// the page. A printer settings file that cannot be read or created is
// reported and nothing is printed.
void PrintGraph(ViewerContext& ctx);
// W: the screen as it stands into the first free k.png of the current
// directory, and the same view as a figure for papers into k.svg and
// k.pdf (figure.h); a page then names the three files, or says why they
// could not be written (nothing is left behind then).
void ExportPlot(ViewerContext& ctx);
// F: the fit refined by least squares in y (made once per opening) on a
// page with its standard errors, intervals and criteria until a key is
// pressed; then the plot switches between the classic and the refined
// curve. A refinement that does not apply leaves the classic curve.
void ShowRefinement(ViewerContext& ctx);

}  // namespace graph
