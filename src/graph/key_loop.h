#pragma once
// The viewer's loop: redraw, wait for a key the viewer knows, act on it,
// clear the screen, and again, until Esc.
//
// Keys are looked up by their whole code first (function, cursor and Alt
// keys, Esc), then by their character alone, so that the grey keypad's
// "/" and "?" act like the main keyboard's. A key in neither table is
// dropped without a redraw.

#include <string>

#include "gfx/keys.h"
#include "graph/viewer_hooks.h"

namespace graph {

enum class KeyOutcome {
  Ignored,  // not a viewer key (or its action is not there): no redraw
  Handled,  // acted on: the screen is cleared and redrawn
  Quit,     // Esc: the viewer closes
};

KeyOutcome HandleKey(ViewerContext& ctx, const ViewerHooks& hooks, gfx::KeyCode key);

// Runs the viewer on a screen already in graphics mode, with the view's
// settings loaded; starts from the data's area and returns in text mode
// when the user leaves with Esc. Throws qx::DataFileError when the data
// file cannot be read during a redraw.
void RunViewer(ViewerContext& ctx, const ViewerHooks& hooks);

}  // namespace graph
