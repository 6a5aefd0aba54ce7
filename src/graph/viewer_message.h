#pragma once
// Private to the panel keys: what the text panels share about waiting, and
// the page that tells the user why an action stopped.

#include <string>

#include "gfx/screen.h"

namespace graph {

// Keys typed ahead are dropped, then one key is waited for and dropped too.
void WaitAndDiscardKey(gfx::Screen& screen);

// Leaves graphics mode for a page with `title` and `message` (wrapped to
// the frame), waits for a key and returns to a cleared graphics screen.
void ShowViewerMessage(gfx::Screen& screen, const std::string& title, const std::string& message);

}  // namespace graph
