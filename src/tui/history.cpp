/*
 * Keeps earlier input-line entries per history id in one process-wide map and offers them in a
 * pop-up. HistoryAdd, HistoryItems and HistoryClear all work on the map returned by Store(). A
 * button's valid() writes to it when its dialog closes, and open_list() reads from it. open_list()
 * builds a cyan HistoryWindow over the linked input line, holding a HistoryList and a scroll bar,
 * and runs it modally. A choice ends the loop with cmd::Ok and copies the focused entry into the
 * line; Esc ends it with cmd::Cancel.
 */
#include "tui/history.h"

#include <algorithm>
#include <map>

#include "tui/application.h"
#include "tui/list_viewer.h"
#include "tui/window.h"

namespace tui {

namespace {
// The function-local static creates the map on first use and shares it among all history
// functions.
std::map<int, std::vector<std::string>>& Store() {
  static std::map<int, std::vector<std::string>> store;
  return store;
}

// The pop-up list: Enter or a double click chooses.
class HistoryList : public ListBox {
 public:
  using ListBox::ListBox;
  // ListViewer calls select_item on a double click or Space; here that ends the pop-up's modal
  // loop instead of broadcasting to the owner.
  void select_item(int) override { end_modal(cmd::Ok); }
  void handle_event(Event& e) override {
    // Enter is taken here because ListViewer itself does nothing with it.
    if (e.is_key(key::Enter)) {
      end_modal(cmd::Ok);
      e.clear();
      return;
    }
    ListBox::handle_event(e);
  }
};

class HistoryWindow : public Window {
 public:
  HistoryWindow(const Rect& r) : Window(r, "", kNoNumber) {
    flags = {false, false, true, false};
    scheme_ = Scheme::Cyan;
  }
  void handle_event(Event& e) override {
    Window::handle_event(e);
    // Esc is checked after Window's own handling and ends the loop with cmd::Cancel, which
    // open_list treats as no choice.
    if (e.is_key(key::Esc)) {
      end_modal(cmd::Cancel);
      e.clear();
    }
  }
};
}  // namespace

void HistoryAdd(int id, const std::string& text) {
  if (text.empty()) return;
  auto& v = Store()[id];
  // Removing an equal entry first keeps each text once, and push_back makes it the newest:
  // ["a","b"] plus "a" gives ["b","a"].
  v.erase(std::remove(v.begin(), v.end(), text), v.end());
  v.push_back(text);
  // A push adds only one entry, so erasing the oldest at the front brings the list back to 20.
  if (v.size() > 20) v.erase(v.begin());
}

std::vector<std::string> HistoryItems(int id) {
  auto it = Store().find(id);
  if (it == Store().end()) return {};
  // find avoids creating an entry for an unknown id; the reverse iterators give newest first.
  return {it->second.rbegin(), it->second.rend()};
}

void HistoryClear() { Store().clear(); }

HistoryButton::HistoryButton(const Rect& bounds, InputLine* link, int id) : View(bounds), link_(link), id_(id) {
  // Post-processing lets the button also see events left uncleared by the focused view, such as
  // Down in its input line.
  options.post_process = true;
}

void HistoryButton::draw(Canvas& c) {
  const WindowColors& col = colors();
  c.put(0, 0, U'▐', col.history_sides);
  c.put(1, 0, U'↓', col.history_arrow);
  c.put(2, 0, U'▌', col.history_sides);
}

bool HistoryButton::open_list() {
  Application* app = application();
  if (!app || !link_) return false;
  Point g = link_->to_global({0, 0});
  Point d = app->desktop().to_local(g);
  // The window frames the input line: one cell left and above it, two cells wider, 9 rows high. A
  // line at desktop (10,5) with width 20 gives {9,4,31,13}.
  Rect r{d.x - 1, d.y - 1, d.x + link_->size().x + 1, d.y + 8};
  Rect desk = app->desktop().extent();
  // When the window would pass the desktop's bottom, it moves up by the overflow: y2 13 against 11
  // moves it up 2.
  if (r.y2 > desk.y2) r = r.moved(0, desk.y2 - r.y2);
  // The window, bar and list are locals, so they must stay alive through exec_view, which returns
  // only when the pop-up closes.
  HistoryWindow w(r);
  w.set_shadow(true);
  ScrollBar bar({r.width() - 1, 1, r.width(), r.height() - 1});
  HistoryList list({1, 1, r.width() - 1, r.height() - 1}, &bar);
  w.insert(bar);
  w.insert(list);
  list.new_list(HistoryItems(id_));
  app->desktop().insert(w);
  int res = app->exec_view(w);
  // Enter on an empty list also ends with cmd::Ok, so range() > 0 keeps get_text from being asked
  // for a line that does not exist.
  if (res == cmd::Ok && list.range() > 0) {
    link_->set_text(list.get_text(list.focused_item()));
    link_->focus();
    return true;
  }
  link_->focus();
  return false;
}

void HistoryButton::handle_event(Event& e) {
  if (e.type == EventType::MouseDown && (e.buttons & kLeftButton)) {
    e.clear();
    link_->focus();
    open_list();
    return;
  }
  if (e.type == EventType::KeyDown && e.key == key::Down && link_ && link_->focused()) {
    e.clear();
    open_list();
  }
}

bool HistoryButton::valid(int command) {
  // Every command except Cancel and Close records the text. The method always returns true, so the
  // history never holds a dialog open.
  if (command != cmd::Cancel && command != cmd::Close && link_) HistoryAdd(id_, link_->text());
  return true;
}

}  // namespace tui
