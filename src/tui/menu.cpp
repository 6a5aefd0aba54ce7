/*
 * Runs the menu bar: draws the titles, opens a menu on F10, an Alt hot letter, a press on a title
 * or cmd::Menu, and otherwise matches item keys to queue commands. run_menu pulls events from the
 * application in its own loop while a MenuBox is inserted into it. open_ and highlight_ are the
 * state the box reads to draw and to report help. open_box replaces any box already open, and
 * close_box removes the box and resets that state, so run_menu calls it before restoring the
 * previously current view.
 */
#include "tui/menu.h"

#include "tui/application.h"
#include "tui/text.h"

namespace tui {

MenuBar::MenuBar(const Rect& bounds, std::vector<MenuItem> menus) : View(bounds), menus_(std::move(menus)) {
  // Pre-processing gives the bar keys before the views on the desktop get them.
  options.pre_process = true;
}

// The box holds a reference to the bar, so it is destroyed with it.
MenuBar::~MenuBar() { close_box(); }

bool MenuBar::enabled(const MenuItem& m) const {
  if (m.is_separator()) return false;
  if (m.is_submenu()) return true;
  return command_enabled(m.command);
}

int MenuBar::title_x(int i) const {
  int x = 1;
  // Each title takes its hot-text width plus a space on each side: after a title of width 4
  // starting at 1, the next starts at 7.
  for (int k = 0; k < i && k < static_cast<int>(menus_.size()); ++k) x += HotTextWidth(menus_[k].text) + 2;
  return x;
}

int MenuBar::title_at(int x) const {
  for (int i = 0; i < static_cast<int>(menus_.size()); ++i) {
    int x0 = title_x(i), w = HotTextWidth(menus_[i].text) + 2;
    if (x >= x0 && x < x0 + w) return i;
  }
  return -1;
}

void MenuBar::draw(Canvas& c) {
  const AppColors& col = AppColorsOf();
  c.fill(extent(), U' ', col.menu_normal);
  for (int i = 0; i < static_cast<int>(menus_.size()); ++i) {
    int x = title_x(i), w = HotTextWidth(menus_[i].text) + 2;
    bool sel = i == open_;
    Attr normal = sel ? col.menu_selected : col.menu_normal;
    Attr hot = sel ? col.menu_selected_shortcut : col.menu_shortcut;
    c.fill({x, 0, x + w, 1}, U' ', normal);
    c.hot_text(x + 1, 0, menus_[i].text, normal, hot);
  }
}

int MenuBar::find_key(const std::vector<MenuItem>& items, KeyCode k) const {
  for (const MenuItem& m : items) {
    if (m.is_submenu()) {
      // Submenus are searched depth-first and the first enabled match wins; 0 means no match.
      if (int c = find_key(m.items, k)) return c;
    } else if (!m.is_separator() && m.key == k && enabled(m)) {
      return m.command;
    }
  }
  return 0;
}

void MenuBar::handle_event(Event& e) {
  int start = -1;
  if (e.type == EventType::KeyDown) {
    if (e.key == key::F10) {
      start = 0;
    } else if (key::IsAlt(e.key)) {
      // The Alt bit is stripped and the letter lower-cased; the loop does not break, so the last
      // title with that letter wins.
      char32_t ch = ToLowerAscii(e.key & ~key::kAltBit);
      for (int i = 0; i < static_cast<int>(menus_.size()); ++i)
        if (ParseHotText(menus_[i].text).hot_key == ch && ch) start = i;
    }
    // A key that opens no menu may still be an item's key; an unmatched key stays uncleared.
    if (start < 0) {
      if (int c = find_key(menus_, e.key)) {
        put_event(Event::Command(c));
        e.clear();
      }
      return;
    }
  } else if (e.is_command(cmd::Menu)) {
    start = 0;
  } else if (e.type == EventType::MouseDown && (e.buttons & kLeftButton)) {
    start = title_at(to_local(e.mouse).x);
    // A press on the bar outside every title is consumed and opens nothing.
    if (start < 0) {
      e.clear();
      return;
    }
  } else {
    return;
  }
  if (start < 0 || menus_.empty()) return;
  e.clear();
  const MenuItem& top = menus_[start];
  // A top-level item that is a plain command is issued without opening anything.
  int chosen = top.is_submenu() ? run_menu(start) : (enabled(top) ? top.command : 0);
  if (chosen) put_event(Event::Command(chosen));
}

int MenuBar::move(int from, int step) const {
  const auto& items = menus_[open_].items;
  int n = static_cast<int>(items.size());
  if (n == 0) return -1;
  int i = from;
  for (int k = 0; k < n; ++k) {
    // The double modulo keeps the index in 0..n-1 for negative steps: from -1 by +1 gives 0, from
    // 0 by -1 gives n-1. When all items are separators, from is returned.
    i = ((i + step) % n + n) % n;
    if (!items[i].is_separator()) return i;
  }
  return from;
}

void MenuBar::open_box(int index) {
  close_box();
  open_ = index;
  highlight_ = -1;
  const auto& items = menus_[index].items;
  // An empty submenu sets open_ but shows no box, and highlight_ stays -1.
  if (items.empty()) return;
  highlight_ = move(-1, 1);
  int w = 10;
  for (const MenuItem& m : items) {
    // Each item needs its hot-text width plus 6 cells for the frame and margins, plus the key
    // label and a 2-cell gap; the box is at least 10 wide.
    int l = HotTextWidth(m.text) + 6;
    if (!m.key_label.empty()) l += CellWidth(m.key_label) + 2;
    w = std::max(w, l);
  }
  int h = static_cast<int>(items.size()) + 2;
  Application* a = application();
  if (!a) return;
  int x = title_x(index) - 1;
  // A box that would pass the application's right edge is shifted left to end at it.
  if (x + w > a->size().x) x = std::max(0, a->size().x - w);
  box_ = std::make_unique<MenuBox>(*this, Rect{x, bounds().y1 + 1, x + w, bounds().y1 + 1 + h});
  box_->set_shadow(true);
  a->insert(*box_);
  box_->focus();
}

void MenuBar::close_box() {
  box_.reset();  // the destructor takes it out of the application
  open_ = -1;
  highlight_ = -1;
}

int MenuBar::run_menu(int index) {
  Application* a = application();
  if (!a || index < 0 || index >= static_cast<int>(menus_.size())) return 0;
  // Opening the box moves the focus, so the current view is saved to restore later.
  View* prev = a->current();
  open_box(index);
  int result = 0;
  bool done = false;
  bool mouse_down = false;
  while (!done) {
    Event e;
    a->get_event(e);
    // Re-read on each pass because Left, Right and Alt letters can switch open_.
    const auto& items = menus_[open_].items;
    auto choose = [&](int i) {
      if (i >= 0 && i < static_cast<int>(items.size()) && enabled(items[i])) {
        result = items[i].command;
        done = true;
      }
    };
    switch (e.type) {
      case EventType::KeyDown: {
        KeyCode k = e.key;
        if (k == key::Esc || k == key::F10) {
          done = true;
        } else if (k == key::Up) {
          highlight_ = move(highlight_, -1);
        } else if (k == key::Down) {
          highlight_ = move(highlight_, 1);
        } else if (k == key::Home) {
          highlight_ = move(-1, 1);
        } else if (k == key::End) {
          highlight_ = move(0, -1);
        } else if (k == key::Left || k == key::Right) {
          int n = static_cast<int>(menus_.size());
          // Left and Right wrap around the titles.
          open_box(((open_ + (k == key::Left ? -1 : 1)) % n + n) % n);
        } else if (k == key::Enter) {
          choose(highlight_);
        } else {
          // Plain letters and Alt letters both match item hot keys. A disabled match is
          // highlighted but not chosen, and the menu stays open.
          char32_t ch = ToLowerAscii(key::IsAlt(k) ? (k & ~key::kAltBit) : key::CharOf(k));
          bool found = false;
          for (int i = 0; ch && i < static_cast<int>(items.size()); ++i)
            if (!items[i].is_separator() && ParseHotText(items[i].text).hot_key == ch) {
              highlight_ = i;
              choose(i);
              found = true;
              break;
            }
          // An Alt letter with no item in this menu switches to the title that carries it.
          if (!found && key::IsAlt(k)) {
            for (int i = 0; i < static_cast<int>(menus_.size()); ++i)
              if (ParseHotText(menus_[i].text).hot_key == ch && ch) open_box(i);
          }
        }
        break;
      }
      case EventType::MouseDown:
      case EventType::MouseMove:
      case EventType::MouseUp: {
        Point local = to_local(e.mouse);
        int item = box_ ? box_->item_at(e.mouse) : -1;
        if (e.type == EventType::MouseDown) mouse_down = true;
        if (extent().contains(local)) {
          int t = title_at(local.x);
          // Moving over the bar switches menus even with no button held.
          if (t >= 0 && t != open_) open_box(t);
        } else if (item >= 0) {
          if (!items[item].is_separator()) highlight_ = item;
          // An item is chosen only on a release after a press seen in this loop, so the release of
          // the press that opened the menu does not choose.
          if (e.type == EventType::MouseUp && mouse_down) choose(item);
        } else if (e.type == EventType::MouseDown) {
          done = true;  // a press elsewhere closes the menu
        }
        break;
      }
      case EventType::Command:
        // A command from the status line while the menu is open: close the
        // menu and let the command go on.
        a->put_event(e);
        done = true;
        break;
      default:
        break;
    }
  }
  close_box();
  // The saved view is restored only if it is still a direct child of the application.
  if (prev && prev->owner() == a) a->set_current(prev);
  return result;
}

int MenuBar::help_context() const {
  if (open_ >= 0 && highlight_ >= 0) return menus_[open_].items[highlight_].help_ctx;
  return help_ctx;
}

// ---------------------------------------------------------------- MenuBox

int MenuBox::help_context() const { return bar_.help_context(); }

int MenuBox::item_at(Point global) const {
  Point p = to_local(global);
  // Frame cells give -1; row 1 is item 0.
  if (p.x < 1 || p.x >= size().x - 1 || p.y < 1 || p.y >= size().y - 1) return -1;
  return p.y - 1;
}

void MenuBox::draw(Canvas& c) {
  const AppColors& col = AppColorsOf();
  int w = size().x, h = size().y;
  c.fill(extent(), U' ', col.menu_normal);
  // The frame is inset one column, leaving a blank column on each side of the box.
  c.frame({1, 0, w - 1, h}, col.menu_normal, false);
  if (bar_.open_ < 0) return;
  const auto& items = bar_.menus_[bar_.open_].items;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    int y = i + 1;
    const MenuItem& m = items[i];
    if (m.is_separator()) {
      c.put(1, y, U'├', col.menu_normal);
      for (int x = 2; x < w - 2; ++x) c.put(x, y, U'─', col.menu_normal);
      c.put(w - 2, y, U'┤', col.menu_normal);
      continue;
    }
    bool on = bar_.enabled(m), sel = i == bar_.highlight_;
    // The colour depends on both enabled state and highlight; in disabled items the hot letter is
    // not set apart.
    Attr normal = sel ? (on ? col.menu_selected : col.menu_selected_disabled) : (on ? col.menu_normal : col.menu_disabled);
    Attr hot = on ? (sel ? col.menu_selected_shortcut : col.menu_shortcut) : normal;
    c.fill({2, y, w - 2, y + 1}, U' ', normal);
    c.hot_text(3, y, m.text, normal, hot);
    // The key label is right-aligned, ending three cells from the right edge.
    if (!m.key_label.empty()) c.text(w - 3 - CellWidth(m.key_label), y, m.key_label, normal);
    if (m.is_submenu()) c.put(w - 4, y, U'►', normal);
  }
}

}  // namespace tui
