#pragma once
// The state of one opening of the graph viewer: the viewing area and its
// pixel mapping, the display settings the hotkeys toggle, the axis labels,
// the poles of the curve and the scratch values of the drawing.
//
// A GraphView lives for one opening only; of its contents just the twelve
// GraphSettings survive, through the settings file (graph_config.h).

#include <cstdint>
#include <memory>
#include <string>

#include "analysis/refine.h"
#include "data/data_pair.h"
#include "gfx/printer_port.h"

namespace graph {

// The settings that S saves and the next opening loads back.
struct GraphSettings {
  bool Grid = true;
  bool GridLabels = true;
  std::int16_t MarkStyle = -1;  // -1 no marks, 0 pixel, 1..10 circles
  bool Titling = true;
  bool ZoomBox = false;
  bool HalveXGrid = false;
  bool HalveYGrid = false;
  std::uint16_t CurveColor = 4;     // palette index, 1..15 by the hotkey
  std::int16_t LineThickness = 3;   // 1 normal, 3 thick
  bool PoleMarking = false;
  bool DrawCurve = true;
  bool Residuals = false;

  friend bool operator==(const GraphSettings&, const GraphSettings&) = default;
};

struct GraphView {
  // Statistics of the polynomial fit were obtained during this opening.
  bool PolyStatsReady = false;
  std::string XLabel, YLabel;
  bool AxisLabels = false;  // set by the label page, never cleared
  std::string ConfigFileName;
  // Where E reads the printer choice; empty: PRNCFG.CFG of the program's
  // directory.
  std::string PrinterConfigFileName;
  // The printer ports' devices E prints to.
  gfx::PrinterPorts Printers;

  GraphSettings Settings;

  // The viewing area in world units.
  long double Left = 0, Right = 0, Bottom = 0, Top = 0;
  // A power of two from 1/64 to 2^23: zoom steps since the last reset.
  long double Zoom = 1.0L;

  // Derived at the start of every redraw (view_mapping.h).
  long double XScale = 0, YScale = 0;    // pixels per unit
  long double XOffset = 0, YOffset = 0;  // column of x = 0, height of y = 0
  long double XStep = 0, YStep = 0;      // pan steps, a fifth of the area

  // The screen; rows grow downwards, heights upwards from ScreenBottom.
  std::int16_t ScreenLeft = 0, ScreenRight = 639;
  std::int16_t ScreenTop = 0, ScreenBottom = 479;

  // The curve's poles (curve_trace.h); kept when a search finds none.
  int PoleCount = 0;
  long double Pole1 = 0, Pole2 = 0;
  long double CoefA = 0, CoefB = 0, CoefC = 0;
  std::int16_t CurveFirstColumn = 0, CurveLastColumn = 0;

  // The fit refined by least squares in y (key F), made when first asked
  // for during this opening, and whether the curve drawn is the refined
  // one (refined_curve.h) instead of the classic one.
  std::shared_ptr<const qx::RefinedFit> Refined;
  bool ShowRefined = false;

  // x set before each evaluation of the fit, y receives f(x).
  qx::DataPair Probe;

  std::int16_t GraphMode = 0;
};

}  // namespace graph
