// Button: "~O~K" with a shadow, two rows high.
//
// A press (mouse press and release on it, Space while focused, Enter while
// focused or, for the default button, Enter anywhere in its dialog, Alt and
// its hot letter, or the hot letter alone when the focused view declines it)
// queues its command with this button as info. A button whose command is
// disabled is drawn dimmed and does nothing.
#pragma once

#include <string>

#include "tui/view.h"

namespace tui {

class Button : public View {
 public:
  Button(const Rect& bounds, std::string title, int command, bool is_default = false);
  std::string title;
  int command;
  bool is_default;

  virtual void press();
  void draw(Canvas& c) override;
  void handle_event(Event& e) override;

 private:
  bool down_ = false;
};

}  // namespace tui
