#pragma once
// What the drawing routines of one redraw share: the screen (its canvas and
// keyboard), the view with the mapping of this redraw, and the fit on view.

#include "analysis/refine.h"
#include "fit/fit_catalog.h"
#include "fit/fit_session.h"
#include "gfx/screen.h"
#include "graph/graph_view.h"

namespace graph {

// A vertex of the traced curve, in screen terms and in world terms. Curve
// vertices carry the value f(x) of their column (`row` is the clamped row
// the screen draws); the two ends of a pole wall's vertical run carry no
// value: their row is the edge beyond which the curve runs off.
struct CurvePoint {
  int column = 0;
  int row = 0;
  long double x = 0;
  long double y = 0;
  bool on_curve = true;
};

// Receives the curve instead of the canvas, in the order the screen draws
// it: MoveTo starts a piece, LineTo extends it, Line is a lone segment.
class CurveSink {
 public:
  virtual ~CurveSink() = default;
  virtual void MoveTo(const CurvePoint& p) = 0;
  virtual void LineTo(const CurvePoint& p) = 0;
  virtual void Line(const CurvePoint& from, const CurvePoint& to) = 0;
};

struct DrawContext {
  qx::FitSession& session;  // the results drawn; the curve loads its fit
  gfx::Screen& screen;
  GraphView& view;
  qx::FitId fit;
  // When set, the curve trace goes here and leaves the canvas alone.
  CurveSink* curve_sink = nullptr;
  // The refinement whose coefficients the curve of this redraw uses (its
  // poles and statistics follow); none while the classic curve is drawn.
  const qx::RefinedFit* refined = nullptr;

  gfx::Canvas& canvas() { return screen.Graphics(); }

  // The check between the steps of the long drawing loops: a waiting key is
  // read; Esc empties the keyboard and says "stop this loop", any other key
  // is thrown away.
  bool EscPressed() {
    if (!screen.KeyPressed()) return false;
    if (screen.ReadKeyCode() != gfx::keys::Esc) return false;
    screen.FlushKeyboard();
    return true;
  }
};

}  // namespace graph
