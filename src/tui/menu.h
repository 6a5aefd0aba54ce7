// The menu bar and its drop-down menus.
//
// Build the tree with MenuItem values:
//   MenuItem::Sub("~F~ile", {MenuItem::Command("~L~oad", cmd_load, key::F2, "F2", 2),
//                            MenuItem::Separator(), ...})
// Behaviour:
//  - F10 opens the first menu; Alt and a title's hot letter opens that menu; a
//    press on a title opens it. In an open menu: Up/Down move, Left/Right go
//    to the neighbouring menu, Enter or the item's hot letter (with or without
//    Alt) chooses, Esc closes. A press and release on an item chooses it.
//  - A disabled command's item is drawn dimmed and cannot be chosen.
//  - The key of an item (key) works while the menu bar gets keys (no modal
//    view is running) and its command is enabled; when two items carry the same
//    key the first enabled one in menu order takes it. The menu bar sees keys
//    before the views on the desktop do.
//  - A chosen item's command is queued with Application::put_event. An open
//    menu reads its events from the application the bar belongs to; a bar
//    outside one draws, and hands out its items' keys, but opens no menu.
//  - While a menu is open its help_context() is the highlighted item's, so the
//    status line shows that item's hint; titles of submenus have context 0.
#pragma once

#include <string>
#include <vector>

#include "tui/view.h"

namespace tui {

struct MenuItem {
  std::string text;         // "~L~oad"; empty for a separator
  int command = 0;          // 0 for a submenu or separator
  KeyCode key = 0;          // key that issues the command without opening the menu
  std::string key_label;    // shown at the right: "F2", "Alt-X"
  int help_ctx = 0;
  std::vector<MenuItem> items;  // a submenu's items

  bool is_separator() const { return text.empty(); }
  bool is_submenu() const { return command == 0 && !text.empty(); }

  static MenuItem Command(std::string text, int command, KeyCode key = 0, std::string key_label = {},
                          int help_ctx = 0) {
    MenuItem m;
    m.text = std::move(text);
    m.command = command;
    m.key = key;
    m.key_label = std::move(key_label);
    m.help_ctx = help_ctx;
    return m;
  }
  static MenuItem Sub(std::string text, std::vector<MenuItem> items, int help_ctx = 0) {
    MenuItem m;
    m.text = std::move(text);
    m.items = std::move(items);
    m.help_ctx = help_ctx;
    return m;
  }
  static MenuItem Separator() { return {}; }
};

class MenuBox;

class MenuBar : public View {
 public:
  MenuBar(const Rect& bounds, std::vector<MenuItem> menus);
  ~MenuBar() override;

  const std::vector<MenuItem>& menus() const { return menus_; }
  // Opens menu `index` and runs it until an item is chosen or the menu is
  // closed; returns the chosen command (0 when none). The command is not queued.
  int run_menu(int index);
  bool is_open() const { return open_ >= 0; }
  // Column where title i starts.
  int title_x(int i) const;

  void draw(Canvas& c) override;
  void handle_event(Event& e) override;
  int help_context() const override;

 private:
  bool enabled(const MenuItem& m) const;
  int find_key(const std::vector<MenuItem>& items, KeyCode k) const;
  int title_at(int x) const;
  void open_box(int index);
  void close_box();
  int move(int from, int step) const;

  std::vector<MenuItem> menus_;
  int open_ = -1;        // open menu
  int highlight_ = -1;   // highlighted item in it
  std::unique_ptr<MenuBox> box_;
  friend class MenuBox;
};

// The drop-down box of an open menu (shown by MenuBar while it runs).
class MenuBox : public View {
 public:
  MenuBox(MenuBar& bar, const Rect& bounds) : View(bounds), bar_(bar) { options.selectable = true; }
  void draw(Canvas& c) override;
  int help_context() const override;
  // The item under a screen point, or -1.
  int item_at(Point global) const;

 private:
  MenuBar& bar_;
};

}  // namespace tui
