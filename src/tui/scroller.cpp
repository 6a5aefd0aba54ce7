/*
 * Scroller ties up to two scroll bars to a content offset. set_limit gives each bar a range from
 * the content size minus the view size, and a change of a bar's value reaches handle_event as a
 * broadcast, which copies both values into delta_. change_bounds reapplies the stored limit, so
 * the ranges follow a resize. TextScroller sets the limit from its lines and draws the rows from
 * delta_ on.
 */
#include "tui/scroller.h"

#include <algorithm>

#include "tui/text.h"

namespace tui {

Scroller::Scroller(const Rect& bounds, ScrollBar* h, ScrollBar* v) : View(bounds), hbar_(h), vbar_(v) {
  options.selectable = true;
  grow_mode = kGrowHiX | kGrowHiY;
}

void Scroller::set_limit(int x, int y) {
  limit_ = {x, y};
  // Example: a limit of 100 columns in a 40-wide view gives the range 0..60 and a page step of 39.
  // The std::max keeps the page step at 1 or more when the view is one column wide or less.
  if (hbar_) hbar_->set_params(hbar_->value(), 0, x - size().x, std::max(1, size().x - 1), hbar_->arrow_step());
  if (vbar_) vbar_->set_params(vbar_->value(), 0, y - size().y, std::max(1, size().y - 1), vbar_->arrow_step());
}

void Scroller::scroll_to(int x, int y) {
  if (hbar_) hbar_->set_value(x);
  if (vbar_) vbar_->set_value(y);
}

void Scroller::handle_event(Event& e) {
  View::handle_event(e);
  if (e.type == EventType::MouseWheel && vbar_) {
    // The sign of e.wheel gives the direction. The arrow step is raised to at least 1, so a bar
    // with a zero step still scrolls.
    vbar_->set_value(vbar_->value() + e.wheel * kWheelLines * std::max(1, vbar_->arrow_step()));
    e.clear();
    return;
  }
  if (e.type == EventType::Broadcast && e.command == cmd::ScrollBarChanged &&
      ((hbar_ && e.sender() == hbar_) || (vbar_ && e.sender() == vbar_))) {
    // Both coordinates are re-read whichever bar sent the change; a missing bar gives 0.
    delta_ = {hbar_ ? hbar_->value() : 0, vbar_ ? vbar_->value() : 0};
  }
}

void Scroller::change_bounds(const Rect& r) {
  View::change_bounds(r);
  // The bars' ranges depend on the view's size, so the stored limit is reapplied after every
  // resize.
  set_limit(limit_.x, limit_.y);
}

void Scroller::on_select(bool selected) {
  for (ScrollBar* b : {hbar_, vbar_})
    if (b) {
      if (selected) b->show(); else b->hide();
    }
}

void TextScroller::set_lines(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  int w = 0;
  for (const auto& l : lines_) w = std::max(w, CellWidth(l));
  set_limit(w, static_cast<int>(lines_.size()));
}

void TextScroller::draw(Canvas& c) {
  Attr a = colors().scroller_normal;
  c.fill(extent(), U' ', a);
  for (int y = 0; y < size().y; ++y) {
    int i = delta_.y + y;
    if (i < 0 || i >= static_cast<int>(lines_.size())) continue;
    std::u32string t = FromUtf8(lines_[i]);
    // A line no longer than delta_.x is left blank, because substr would throw for a start past
    // the end.
    if (delta_.x < static_cast<int>(t.size())) c.text(0, y, std::u32string_view(t).substr(delta_.x), a);
  }
}

}  // namespace tui
