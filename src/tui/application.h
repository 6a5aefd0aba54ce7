// Application: the screen, the event loop, modal execution and commands.
//
// An Application is the root Group of the screen: menu bar on row 0, desktop
// in between, status line on the last row. It takes its events from a Backend
// and repaints the whole screen from the view tree before it waits for the
// next one, so views never keep track of what needs repainting.
//
// Loop protocol (run() and exec_view() share it):
//   1. get_event(): a queued event (put_event) if any; otherwise paint, then
//      wait for the back end; while nothing comes, idle() runs (about ten
//      times a second on a terminal). Keys and presses on the status line go
//      to the status line first, which turns its keys into commands. The shell
//      overrides get_event() to catch its help command and to drop presses of
//      buttons other than the left one.
//   2. The event goes to the running modal view (the application itself in
//      run()); views handle it as View and Group describe.
//   3. When a view called end_modal(c), the loop ends, unless valid(c) of the
//      modal view says no (an input line whose validator refuses its text).
//
// Who reaches the application how: a view through its owners
// (View::application(); its end_modal, put_event, command_enabled, ...), code
// that runs a dialog or a window through the Application it was given (the
// shell keeps it in its state). One thing stays global: CurrentApplication(),
// for the message and input boxes that code with neither a view nor an
// application at hand must still show (a validator refusing a value, a file
// helper reporting a failure, a start-up check). The Ctrl-C break request is
// a flag of its own (break_request.h), not this pointer, because a signal
// handler may set it.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tui/backend.h"
#include "tui/desktop.h"
#include "tui/menu.h"
#include "tui/status_line.h"
#include "tui/view.h"

namespace tui {


class Application : public Group {
 public:
  // The 80 x 25 layout the shell is designed for; a larger terminal grows the desktop,
  // a smaller one is asked to grow.
  static constexpr Point kMinSize{80, 25};

  // Only one Application exists at a time (CurrentApplication() returns it).
  explicit Application(Backend& backend);
  ~Application() override;

  // Parts. The menu bar takes row 0, the status line the last row; both may be
  // absent. Setting one replaces the previous one.
  MenuBar& set_menu_bar(std::unique_ptr<MenuBar> bar);
  StatusLine& set_status_line(std::unique_ptr<StatusLine> line);
  MenuBar* menu_bar() const { return menu_bar_; }
  StatusLine* status_line() const { return status_line_; }
  Desktop& desktop() const { return *desktop_; }

  // Runs the event loop until cmd::Quit; returns cmd::Quit.
  int run();
  // Runs a view modally until it calls end_modal(); returns that command. A
  // view without an owner is inserted into the desktop for the time of the
  // loop (centred if its options say so) and taken out again afterwards (while
  // a menu's box is open it goes above that box instead, placed alike); a
  // view that already has an owner (a window the caller put on the
  // application itself, say) stays there; an owner outside this application's
  // tree is a programming error (std::logic_error), since the view could not
  // end the loop. The focus returns to where it was.
  // While the loop runs only the modal view gets events (and the status line
  // its keys); to reach the application itself use
  // Message(application(), event).
  int exec_view(View& v);
  // Ends the innermost modal loop with this command.
  void end_modal(int command);
  // True while a modal view other than the application itself is running.
  bool in_modal_view() const { return modal_stack_.size() > 1; }

  virtual void get_event(Event& e);
  // Called whenever no event is waiting. The default does nothing.
  virtual void idle() {}
  void handle_event(Event& e) override;
  // Queues an event; it is taken before anything the back end has.
  void put_event(const Event& e) { pending_.push_back(e); }

  // Command enabling: every command is enabled until disabled.
  bool command_enabled(int command) const;
  void enable_command(int command, bool on = true);
  void enable_commands(std::initializer_list<int> commands, bool on = true);
  void disable_commands(std::initializer_list<int> commands) { enable_commands(commands, false); }

  // The help context of the view in front: the innermost focused view's own
  // context, or where that is 0 its owner's, up to the application's (help_ctx).
  int current_help_context() const { return FocusedHelpContext(*this); }

  // Paints the view tree and shows it now (for progress shown while a long
  // computation keeps the loop from running).
  void present();
  // The cells last painted.
  const CellBuffer& screen() const { return buffer_; }
  Backend& backend() const { return backend_; }

  // Hands the terminal to someone else (the graph viewer, an outside program)
  // and takes it back; resume() repaints the whole screen. Nested calls count.
  void suspend();
  void resume();
  bool suspended() const { return suspend_depth_ > 0; }

  // Idle wait of the loop, in milliseconds (how often idle() runs at most).
  int idle_interval_ms = 100;

  // For views: mouse capture, and forgetting a view (with everything it
  // holds) that leaves the tree.
  void capture_mouse(View* v) { capture_ = v; }
  void forget_view(const View* v);

 protected:
  void draw_background(Canvas& c) override;

 private:
  struct ModalFrame {
    View* view;
    bool ended = false;
    int result = 0;
  };
  void route(View& modal, Event& e);
  // A menu's box is open (it lies above the desktop).
  bool popup_open() const;
  void apply_size(Point size);
  bool wait_until_big_enough();

  Backend& backend_;
  CellBuffer buffer_;
  MenuBar* menu_bar_ = nullptr;
  StatusLine* status_line_ = nullptr;
  Desktop* desktop_ = nullptr;
  std::deque<Event> pending_;
  std::vector<ModalFrame> modal_stack_;
  std::vector<bool> disabled_;
  View* capture_ = nullptr;
  int suspend_depth_ = 0;
};

// The one Application (nullptr when none exists). Only for the modal boxes
// that code without a view or an Application of its own shows (MessageBox,
// InputBox); everything else is given its Application or finds it through
// its owners.
Application* CurrentApplication();

// Suspends the application for the lifetime of the object.
class Suspension {
 public:
  explicit Suspension(Application& app) : app_(app) { app_.suspend(); }
  ~Suspension() { app_.resume(); }
  Suspension(const Suspension&) = delete;
  Suspension& operator=(const Suspension&) = delete;

 private:
  Application& app_;
};

}  // namespace tui
