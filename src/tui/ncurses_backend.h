// The terminal back end, over ncursesw.
//
// Construction takes the terminal (throws std::runtime_error when there is
// none): setlocale(LC_ALL, "") (a UTF-8 character type is needed for the box
// characters; C.UTF-8 is taken when the environment names no UTF-8 locale), cbreak input without echo, keypad keys,
// an escape delay of 25 ms, the left mouse button (other buttons are passed on
// with their own button bits and ignored by the framework's views), colours.
// Destruction gives the terminal back.
//
// Keys: F1-F12, Alt-F1..Alt-F12 (terminfo kf49..kf60, or Esc before the key),
// Alt-letters (Esc followed by the letter), Ins, Del, Home, End, PgUp, PgDn,
// arrows, Tab, Shift-Tab, Enter, Backspace, and the extended keys Ctrl-PgUp,
// Ctrl-PgDn, Ctrl-Left, Ctrl-Right, Ctrl-Home, Ctrl-End, looked up through
// their terminfo names (kPRV5, kNXT5, kLFT5, kRIT5, kHOM5, kEND5); a terminal
// that lacks them simply never produces them.
//
// Ctrl-C: the terminal driver turns it into SIGINT, whose handler sets the
// break request (break_request.h), so it reaches a computation that keeps the
// event loop from running. The quit and suspend characters (Ctrl-\, Ctrl-Z)
// and XON/XOFF are switched off.
//
// suspend() gives the terminal back in its original modes (endwin); resume()
// takes it again and the next present() repaints every cell. A Ctrl-C typed
// while suspended belongs to the program that had the terminal: resume()
// drops a break request made meanwhile.
#pragma once

#include <deque>

#include "tui/backend.h"

struct screen;

namespace tui {

class NcursesBackend : public Backend {
 public:
  NcursesBackend();
  ~NcursesBackend() override;
  NcursesBackend(const NcursesBackend&) = delete;
  NcursesBackend& operator=(const NcursesBackend&) = delete;

  Point size() const override;
  void present(const CellBuffer& cells, const Cursor& cursor) override;
  bool next_event(Event& e, int timeout_ms) override;
  void suspend() override;
  void resume() override;

 private:
  bool read_key(Event& e, int timeout_ms);
  bool translate(int status, unsigned code, Event& e);
  bool mouse(Event& e);
  short pair_for(Attr a);
  void init_colors();

  struct ::screen* screen_ = nullptr;
  CellBuffer last_;
  bool full_repaint_ = true;
  std::deque<Event> queued_;
  int buttons_ = 0;
  bool auto_toggle_ = false;
  Point last_mouse_;
  long long last_press_ms_ = -1000000;
  Point last_press_pos_{-1, -1};
  bool colors_ = false, bright_ = false;
  short pairs_[128] = {};
  int ext_keys_[6] = {};
};

}  // namespace tui
