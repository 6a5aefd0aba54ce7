/*
 * Draws the desktop as a pattern fill and, on each bounds change, moves centred children back to
 * the middle.
 */
#include "tui/desktop.h"

namespace tui {

Desktop::Desktop(const Rect& bounds) : Group(bounds) {
  grow_mode = kGrowHiX | kGrowHiY;
  options.selectable = true;
}

void Desktop::draw_background(Canvas& c) { c.fill(extent(), pattern, AppColorsOf().background); }

void Desktop::change_bounds(const Rect& r) {
  Group::change_bounds(r);
  for (View* v : children()) {
    Rect b = v->bounds();
    // Only flagged axes move: a 40-wide window on an 80-wide desktop gets x = 20.
    int x = v->options.center_x ? (size().x - b.width()) / 2 : b.x1;
    int y = v->options.center_y ? (size().y - b.height()) / 2 : b.y1;
    v->move_to(x, y);
  }
}

}  // namespace tui
