// Scroller: a view whose contents (limit: columns x lines) are larger than
// itself, shown from delta (the column and line at its top-left corner) and
// driven by up to two scroll bars.
//
// set_limit(x, y) gives the horizontal bar the range 0..x - width (page
// width - 1) and the vertical one 0..y - height (page height - 1);
// scroll_to(x, y) sets the bars, and every change of a bar's value moves delta.
// The bars are shown only while the scroller is its owner's selected view.
// The mouse wheel moves the vertical bar by kWheelLines lines a notch.
// TextScroller shows lines of text.
#pragma once

#include <string>
#include <vector>

#include "tui/scroll_bar.h"
#include "tui/view.h"

namespace tui {

class Scroller : public View {
 public:
  Scroller(const Rect& bounds, ScrollBar* hbar, ScrollBar* vbar);

  Point delta() const { return delta_; }
  Point limit() const { return limit_; }
  void set_limit(int x, int y);
  void scroll_to(int x, int y);

  void handle_event(Event& e) override;
  void change_bounds(const Rect& r) override;
  void on_select(bool selected) override;

 protected:
  ScrollBar* hbar_;
  ScrollBar* vbar_;
  Point delta_, limit_;
};

class TextScroller : public Scroller {
 public:
  TextScroller(const Rect& bounds, ScrollBar* hbar, ScrollBar* vbar) : Scroller(bounds, hbar, vbar) {}
  // Sets the lines; the limit becomes (longest line, number of lines).
  void set_lines(std::vector<std::string> lines);
  const std::vector<std::string>& lines() const { return lines_; }
  void draw(Canvas& c) override;

 private:
  std::vector<std::string> lines_;
};

}  // namespace tui
