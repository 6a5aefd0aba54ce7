// Windows and dialogs.
//
// A Window draws its own frame: a double line while it is the active window (on
// the focus chain), a single line otherwise; the title centred on the top row
// with a blank on each side; the close control "[■]" at the left (a press
// sends cmd::Close for this window); the zoom control "[↑]"/"[↕]" at the
// right; the number (1-9) left of it. A window whose flags allow moving is
// dragged by its top row. Tab and Shift-Tab move the focus between controls.
//
// cmd::Close (from the close control or from a key such as F7 that issues it
// with no info or with this window as info) closes a window that has a close
// control: a modal one ends its modal loop with cmd::Cancel, another one is
// taken off its owner (and destroyed if the owner owns it).
//
// A Dialog is a grey window that can be moved and closed, with a shadow.
// Esc gives cmd::Cancel; Enter presses the focused button, or else the default
// button (broadcast cmd::Default); cmd::Ok, Cancel, Yes and No end its modal
// loop (Application::exec_view) with that command, subject to valid().
#pragma once

#include <string>

#include "tui/view.h"

namespace tui {

struct WindowFlags {
  bool move = true;
  bool grow = true;
  bool close = true;
  bool zoom = true;
};

class Window : public Group {
 public:
  static constexpr int kNoNumber = 0;
  Window(const Rect& bounds, std::string title, int number = kNoNumber);

  std::string title;
  int number = kNoNumber;
  WindowFlags flags;
  bool tileable = false;  // kept for the shell; no tiling command exists
  void set_scheme(Scheme s) { scheme_ = s; }
  const Scheme* own_scheme() const override { return &scheme_; }

  // Takes the window off its owner if valid(cmd::Close) allows.
  virtual void close();
  void zoom();

  void handle_event(Event& e) override;

 protected:
  void draw_background(Canvas& c) override;
  Scheme scheme_ = Scheme::Blue;

 private:
  Point drag_offset_{-1, -1};
  Rect unzoomed_;
};

class Dialog : public Window {
 public:
  // At a given place.
  Dialog(const Rect& bounds, std::string title);
  // Of a given size, centred on the desktop when inserted.
  Dialog(Point size, std::string title);

  void handle_event(Event& e) override;
};

}  // namespace tui
