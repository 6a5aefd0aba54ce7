// The status line: key items on the left, the hint of the view in front on the
// right.
//
// An item with an empty text is invisible, but its key works. A key of an
// enabled item becomes the item's command (the event is changed in place, in
// Application::get_event, so this works while dialogs are open too). A press
// on an item's text issues its command. To the right of the items the line
// shows "│ " and the hint that `hint` gives for the help context of the view
// in front of the line's tree (FocusedHelpContext of its root: the
// application's current_help_context()) when that hint is not empty.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tui/view.h"

namespace tui {

struct StatusItem {
  std::string text;  // "~F2~ Load", or empty
  KeyCode key = 0;
  int command = 0;
};

class StatusLine : public View {
 public:
  using HintFunction = std::function<std::string(int help_ctx)>;
  StatusLine(const Rect& bounds, std::vector<StatusItem> items, HintFunction hint = {});

  const std::vector<StatusItem>& items() const { return items_; }
  std::string hint_text() const;

  void draw(Canvas& c) override;
  void handle_event(Event& e) override;

 private:
  int item_at(int x) const;
  std::vector<StatusItem> items_;
  HintFunction hint_;
};

}  // namespace tui
