#pragma once
// What the drawing routines of one redraw share: the screen (its canvas and
// keyboard), the view with the mapping of this redraw, and the fit on view.

#include "fit/fit_catalog.h"
#include "gfx/screen.h"
#include "graph/graph_view.h"

namespace graph {

struct DrawContext {
  gfx::Screen& screen;
  GraphView& view;
  qx::FitId fit;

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
