/*
 * StatusLine lays its items out left to right, each taking its hot-text width plus two cells. draw
 * and item_at walk the same layout, so a click maps to the item drawn there. handle_event turns a
 * matching key or click into the item's Command event in place. hint_text climbs to the tree's
 * root and asks the hint function about the focused help context.
 */
#include "tui/status_line.h"

#include "tui/text.h"

namespace tui {

StatusLine::StatusLine(const Rect& bounds, std::vector<StatusItem> items, HintFunction hint)
    : View(bounds), items_(std::move(items)), hint_(std::move(hint)) {}

std::string StatusLine::hint_text() const {
  if (!hint_ || !owner()) return {};
  const View* root = owner();
  while (root->owner()) root = root->owner();
  // The context comes from the whole tree's focus chain, not just this line's owner.
  return hint_(FocusedHelpContext(*root));
}

void StatusLine::draw(Canvas& c) {
  const AppColors& col = AppColorsOf();
  c.fill(extent(), U' ', col.menu_normal);
  int x = 0;
  for (const StatusItem& it : items_) {
    if (it.text.empty()) continue;
    int l = HotTextWidth(it.text);
    // An item that would reach the right edge stops the drawing. Example: width 20, x 12 and l 8
    // give 20 >= 20, so drawing stops.
    if (x + l >= size().x) break;
    bool on = command_enabled(it.command);
    // Each item has a blank cell on either side, hence x + 1 and the advance of l + 2.
    c.hot_text(x + 1, 0, it.text, on ? col.menu_normal : col.menu_disabled, on ? col.menu_shortcut : col.menu_disabled);
    x += l + 2;
  }
  std::string hint = hint_text();
  // The separator "│ " needs two cells after the items.
  if (!hint.empty() && x + 2 < size().x) {
    c.text(x, 0, U"│ ", col.menu_normal);
    c.text(x + 2, 0, hint, col.menu_normal);
  }
}

int StatusLine::item_at(int px) const {
  int x = 0;
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    if (items_[i].text.empty()) continue;
    int l = HotTextWidth(items_[i].text);
    // The slot includes both padding cells. Example: "~F2~ Load" is 7 wide and answers for 0..8 at
    // the start. The index returned counts hidden items too.
    if (px >= x && px < x + l + 2) return i;
    x += l + 2;
  }
  return -1;
}

void StatusLine::handle_event(Event& e) {
  int hit = -1;
  if (e.type == EventType::KeyDown) {
    for (int i = 0; i < static_cast<int>(items_.size()); ++i)
      if (items_[i].key == e.key && items_[i].key != 0) {
        hit = i;
        break;
      }
  } else if (e.type == EventType::MouseDown && (e.buttons & kLeftButton)) {
    hit = item_at(to_local(e.mouse).x);
    // A press on the line outside every item is consumed.
    if (hit < 0) {
      e.clear();
      return;
    }
  }
  if (hit < 0) return;
  if (!command_enabled(items_[hit].command)) {
    e.clear();  // a disabled command's key does nothing
    return;
  }
  // Overwriting e makes the caller carry on with a Command event in place of the key or click.
  e = Event::Command(items_[hit].command);
}

}  // namespace tui
