/*
 * Shows mutually exclusive items in columns and maps keys and clicks onto the chosen index.
 * item_pos and column_x derive each item's cell from the view height and the item widths, and
 * item_at inverts that for the mouse. set_value keeps the index in range and puts the cursor on
 * the chosen mark. handle_event takes arrows only in the owner's focused pass, but hot letters in
 * other passes too.
 */
#include "tui/radio_buttons.h"

#include "tui/text.h"

namespace tui {

RadioButtons::RadioButtons(const Rect& bounds, std::vector<std::string> items) : View(bounds), items_(std::move(items)) {
  options.selectable = true;
  // Pre- and post-processing let hot letters reach the group while another view has the focus.
  options.pre_process = true;
  options.post_process = true;
  show_cursor();
  set_value(0);
}

void RadioButtons::set_value(int v) {
  if (items_.empty()) return;
  // An empty list leaves the value untouched; otherwise the value is clamped, so set_value(-1)
  // picks the first item.
  value_ = std::clamp(v, 0, static_cast<int>(items_.size()) - 1);
  Point p = item_pos(value_);
  set_cursor(p.x + 2, p.y);
}

int RadioButtons::column_x(int col) const {
  // Column col starts after each earlier column's widest item plus 6; with two rows and items One,
  // Three, Two, column 1 starts at 5 + 6 = 11.
  int h = std::max(1, size().y), x = 0;
  for (int c = 0; c < col; ++c) {
    int w = 0;
    for (int i = c * h; i < (c + 1) * h && i < static_cast<int>(items_.size()); ++i)
      w = std::max(w, HotTextWidth(items_[i]));
    x += w + 6;
  }
  return x;
}

Point RadioButtons::item_pos(int i) const {
  int h = std::max(1, size().y);
  return {column_x(i / h), i % h};
}

int RadioButtons::item_at(Point p) const {
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    Point q = item_pos(i);
    // An item's clickable span runs from its column start up to the next column's start.
    int next = column_x(i / std::max(1, size().y) + 1);
    if (p.y == q.y && p.x >= q.x && p.x < next) return i;
  }
  return -1;
}

void RadioButtons::draw(Canvas& c) {
  const WindowColors& col = colors();
  Attr normal = disabled() ? col.cluster_disabled : col.cluster_normal;
  c.fill(extent(), U' ', normal);
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    Point p = item_pos(i);
    Attr a = (focused() && i == value_) ? col.cluster_selected : normal;
    int next = column_x(i / std::max(1, size().y) + 1);
    c.fill({p.x, p.y, next, p.y + 1}, U' ', a);
    c.text(p.x, p.y, U" ( ) ", a);
    if (i == value_) c.put(p.x + 2, p.y, U'•', a);
    c.hot_text(p.x + 5, p.y, items_[i], a, col.cluster_shortcut);
  }
}

void RadioButtons::handle_event(Event& e) {
  View::handle_event(e);
  if (disabled()) return;
  int n = static_cast<int>(items_.size());
  if (n == 0) return;
  if (e.type == EventType::MouseDown && (e.buttons & kLeftButton)) {
    int i = item_at(to_local(e.mouse));
    if (i >= 0) set_value(i);
    e.clear();
    return;
  }
  if (e.type != EventType::KeyDown) return;
  // Arrows count only in the owner's focused pass. Up and Down wrap around; Left and Right jump by
  // a column of h items and stay put when that would leave the list.
  if (focused() && owner() && owner()->phase() == Group::Phase::Focused) {
    int h = std::max(1, size().y);
    switch (e.key) {
      case key::Up: set_value((value_ - 1 + n) % n); e.clear(); return;
      case key::Down: set_value((value_ + 1) % n); e.clear(); return;
      case key::Left: set_value(value_ - h >= 0 ? value_ - h : value_); e.clear(); return;
      case key::Right: set_value(value_ + h < n ? value_ + h : value_); e.clear(); return;
      // Space is consumed without changing the value.
      case U' ': e.clear(); return;
      default: break;
    }
  }
  for (int i = 0; i < n; ++i) {
    char32_t hot = ParseHotText(items_[i]).hot_key;
    if (!hot) continue;
    bool alt = key::IsAlt(e.key) && ToLowerAscii(e.key & ~key::kAltBit) == hot;
    // A bare letter counts only for the focused group or in the owner's post-process pass; Alt
    // with the letter also works in the other passes the group receives.
    bool plain = ToLowerAscii(key::CharOf(e.key)) == hot &&
                 (focused() || (owner() && owner()->phase() == Group::Phase::PostProcess));
    if (alt || plain) {
      focus();
      set_value(i);
      e.clear();
      return;
    }
  }
}

}  // namespace tui
