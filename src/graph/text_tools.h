#pragma once
// The building blocks of the viewer's text pages on the 80 x 25 text
// screen: a framed box whose interior becomes the window, and a one-line
// field editor.

#include <string>

#include "gfx/screen.h"
#include "gfx/text_screen.h"

namespace graph {

// Frames (x1, y1)..(x2, y2), whole-screen corners: light (white) top and
// left sides with the ┌ corner, dark (black) bottom and right sides with
// the ┘ corner, the other two corners blank. The interior becomes the
// window and is cleared in the caller's attribute, which is kept. The
// cursor is hidden.
void FramedBox(gfx::TextScreen& t, int x1, int y1, int x2, int y2);

// Edits a text at the cursor in yellow on black and returns it on Enter.
// Up to length + 1 characters, appended and removed only at the end
// (Backspace, Del); Esc empties the field and editing goes on; other
// function keys are ignored. Keys typed ahead of each wait are dropped.
std::string ReadField(gfx::Screen& screen, int length);

}  // namespace graph
