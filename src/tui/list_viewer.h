// ListViewer: a one-column list of `range` lines with a focused line; and
// ListBox, a ListViewer over a vector of strings.
//
// get_text(i) gives line i; the focused line is drawn in the focused colour
// while the list is focused, else in the selected colour; an empty list shows
// "<empty>". The scroll bar given to the constructor (either orientation)
// follows the focused line and drives it. Keys: Up, Down, PgUp, PgDn (a page is
// height - 1 lines), Home, End, Ctrl-PgUp, Ctrl-PgDn; Space chooses the
// focused line (select_item). Mouse: a press focuses the line under it; a
// double click chooses it; the wheel scrolls the lines without moving the focus. Choosing broadcasts cmd::ListItemSelected (info =
// this list) to the owner. Override focus_item() to act when the focus moves
// and select_item() to act on a choice.
#pragma once

#include <string>
#include <vector>

#include "tui/scroll_bar.h"
#include "tui/view.h"

namespace tui {

class ListViewer : public View {
 public:
  ListViewer(const Rect& bounds, ScrollBar* bar);

  int range() const { return range_; }
  void set_range(int n);
  int focused_item() const { return focused_; }
  int top_item() const { return top_; }
  ScrollBar* scroll_bar() const { return bar_; }

  virtual std::string get_text(int item) const = 0;
  // Moves the focus (clamped to the list) and scrolls it into view.
  virtual void focus_item(int item);
  virtual void select_item(int item);

  void draw(Canvas& c) override;
  void handle_event(Event& e) override;

 protected:
  void update_bar();
  ScrollBar* bar_;
  int range_ = 0, focused_ = 0, top_ = 0;
};

class ListBox : public ListViewer {
 public:
  ListBox(const Rect& bounds, ScrollBar* bar) : ListViewer(bounds, bar) {}
  void new_list(std::vector<std::string> items);
  const std::vector<std::string>& list() const { return items_; }
  std::string get_text(int item) const override;

 private:
  std::vector<std::string> items_;
};

}  // namespace tui
