/*
 * Provides the scrolling list shared by ListViewer and ListBox. range_ counts the lines, focused_
 * is the focused index and top_ the first visible one. focus_item keeps focused_ within
 * 0..range_-1 and within the height rows that start at top_. update_bar copies focused_ into the
 * scroll bar, and changes made on the bar come back as ScrollBarChanged broadcasts that also go
 * through focus_item. Keys, presses and the bar all move the focus along that one path. ListBox
 * supplies the lines from a vector of strings.
 */
#include "tui/list_viewer.h"

#include <algorithm>

#include "tui/text.h"

namespace tui {

ListViewer::ListViewer(const Rect& bounds, ScrollBar* bar) : View(bounds), bar_(bar) {
  options.selectable = true;
  // The bar's page is height - 1, the same step PgUp and PgDn use.
  if (bar_) bar_->set_params(0, 0, 0, std::max(1, size().y - 1), 1);
}

void ListViewer::set_range(int n) {
  range_ = std::max(0, n);
  // Shrinking the list pulls the focus to the last line; with n = 0, the focus and top both become
  // 0.
  if (focused_ >= range_) focused_ = std::max(0, range_ - 1);
  if (top_ > focused_) top_ = focused_;
  update_bar();
}

void ListViewer::update_bar() {
  if (!bar_) return;
  bar_->set_params(focused_, 0, std::max(0, range_ - 1), std::max(1, size().y - 1), 1);
}

void ListViewer::focus_item(int item) {
  if (range_ == 0) {
    focused_ = top_ = 0;
    return;
  }
  focused_ = std::clamp(item, 0, range_ - 1);
  int h = std::max(1, size().y);
  if (focused_ < top_) top_ = focused_;
  else if (focused_ >= top_ + h) top_ = focused_ - h + 1;
  update_bar();
}

void ListViewer::select_item(int) {
  // Choosing by default tells the owner through a broadcast; subclasses override this to act
  // directly.
  if (owner()) Message(owner(), Event::Broadcast(cmd::ListItemSelected, this));
}

void ListViewer::draw(Canvas& c) {
  const WindowColors& col = colors();
  c.fill(extent(), U' ', col.list_normal);
  if (range_ == 0) {
    c.text(1, 0, "<empty>", col.list_normal);
    return;
  }
  bool active = focused();
  for (int y = 0; y < size().y; ++y) {
    int i = top_ + y;
    if (i >= range_) break;
    Attr a = col.list_normal;
    if (i == focused_) a = active ? col.list_focused : col.list_selected;
    c.fill({0, y, size().x, y + 1}, U' ', a);
    std::u32string t = FromUtf8(get_text(i));
    // The text starts at column 1, so it is cut to width - 1 characters.
    if (static_cast<int>(t.size()) > size().x - 1) t.resize(std::max(0, size().x - 1));
    c.text(1, y, t, a);
  }
}

void ListViewer::handle_event(Event& e) {
  View::handle_event(e);
  if (e.type == EventType::MouseWheel) {
    // The wheel scrolls the lines; the focus stays where it was until a key
    // or a press moves it.
    top_ = std::clamp(top_ + e.wheel * kWheelLines, 0, std::max(0, range_ - size().y));
    e.clear();
    return;
  }
  if (e.type == EventType::MouseDown && (e.buttons & kLeftButton)) {
    // A press below the last line focuses nothing but is still cleared.
    int i = top_ + to_local(e.mouse).y;
    if (i < range_) {
      focus_item(i);
      if (e.double_click) select_item(focused_);
    }
    e.clear();
    return;
  }
  if (e.type == EventType::Broadcast && e.command == cmd::ScrollBarChanged && bar_ && e.sender() == bar_) {
    // Comparing first skips focus_item when the bar already shows the focused line.
    if (bar_->value() != focused_) focus_item(bar_->value());
    return;
  }
  if (e.type != EventType::KeyDown || !focused()) return;
  int h = std::max(1, size().y);
  int target = focused_;
  switch (e.key) {
    case key::Up: target = focused_ - 1; break;
    case key::Down: target = focused_ + 1; break;
    // A page is one row less than the height, so one line stays in view; focus_item clamps any
    // overshoot.
    case key::PgUp: target = focused_ - (h - 1); break;
    case key::PgDn: target = focused_ + (h - 1); break;
    case key::Home: case key::CtrlPgUp: target = 0; break;
    // For an empty list this is -1; focus_item's range check handles it.
    case key::End: case key::CtrlPgDn: target = range_ - 1; break;
    case U' ':
      if (range_ > 0) select_item(focused_);
      e.clear();
      return;
    default: return;
  }
  focus_item(target);
  e.clear();
}

void ListBox::new_list(std::vector<std::string> items) {
  items_ = std::move(items);
  // Resetting before set_range keeps the old focus and top from carrying into the new list;
  // focus_item(0) then updates the bar.
  focused_ = top_ = 0;
  set_range(static_cast<int>(items_.size()));
  if (range_ > 0) focus_item(0);
}

std::string ListBox::get_text(int item) const {
  if (item < 0 || item >= static_cast<int>(items_.size())) return {};
  return items_[item];
}

}  // namespace tui
