// View and Group: the building blocks of every screen element.
//
// Protocol between the parts:
//  - Drawing. The Application repaints the whole screen from its view tree
//    before it waits for the next event (and whenever Application::present()
//    is called). A view only paints itself in draw(), in its own coordinates;
//    it never needs to ask for a repaint after a change of state (draw_view()
//    exists for views that must "redraw at once" and merely forwards to
//    Application::present()).
//  - Events. Keys and commands go down the focus chain: in each group first to
//    the children marked pre_process, then to the selected child, then to the
//    children marked post_process (Group::phase() tells which; the selected
//    child itself takes part in the pre and post phases when so marked). Mouse events go
//    to the topmost child under the mouse (or to the view that captured the
//    mouse). Broadcasts go to every child. A view that handles an event calls
//    event.clear().
//  - Ownership. A group either owns a child (insert(std::unique_ptr)) or only
//    shows it (insert(View&)). Destroying a view always takes it out of its
//    owner first, so a dialog on the stack cleans up after itself.
//  - The application. A view finds the Application through its owners (the
//    root of its tree is the Application when the view is on screen). A view
//    outside an application's tree (a widget a test builds and draws on its
//    own) still draws and takes events: its requests to the application
//    (end_modal, put_event, draw_view, mouse capture) do nothing and every
//    command counts as enabled.
#pragma once

#include <memory>
#include <vector>

#include "tui/canvas.h"
#include "tui/event.h"
#include "tui/theme.h"

namespace tui {

class Group;
class Application;

// How a view follows a change of its owner's size.
enum GrowMode : int {
  kGrowLoX = 1, kGrowLoY = 2, kGrowHiX = 4, kGrowHiY = 8,
  kGrowAll = kGrowLoX | kGrowLoY | kGrowHiX | kGrowHiY,
};

struct ViewOptions {
  bool selectable = false;    // can take the focus
  bool top_select = false;    // comes to the front of its owner when selected (windows)
  bool pre_process = false;   // sees focused events before the selected view
  bool post_process = false;  // sees focused events the selected view declined
  bool center_x = false;      // centred horizontally when inserted
  bool center_y = false;      // centred vertically when inserted
};

class View {
 public:
  explicit View(const Rect& bounds);
  virtual ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // Geometry (bounds relative to the owner).
  Rect bounds() const { return bounds_; }
  Point size() const { return {bounds_.width(), bounds_.height()}; }
  Rect extent() const { return {0, 0, bounds_.width(), bounds_.height()}; }
  void set_bounds(const Rect& r) { change_bounds(r); }
  virtual void change_bounds(const Rect& r) { bounds_ = r; }
  void move_to(int x, int y) { change_bounds(bounds_.moved(x - bounds_.x1, y - bounds_.y1)); }
  Point to_global(Point local) const;
  Point to_local(Point global) const;
  bool mouse_in_view(Point global) const { return extent().contains(to_local(global)); }

  // Place in the tree.
  Group* owner() const { return owner_; }
  // The Application at the root of this view's tree (nullptr when the view
  // is in none).
  Application* application() const;

  // Options and state.
  ViewOptions options;
  int grow_mode = 0;
  int help_ctx = 0;
  // The help context that counts for this view (some views compute it).
  virtual int help_context() const { return help_ctx; }
  bool visible() const { return visible_; }
  void show() { visible_ = true; }
  void hide();
  bool disabled() const { return disabled_; }
  void set_disabled(bool d) { disabled_ = d; }
  bool shadow() const { return shadow_; }
  void set_shadow(bool s) { shadow_ = s; }
  bool modal() const { return modal_; }
  // The owner's selected child.
  bool selected() const;
  // On the focus chain from the running modal view down.
  bool focused() const;
  // Makes this view the selected one in its owner and every owner above it.
  void focus();
  // Called when the view becomes or stops being its owner's selected child.
  virtual void on_select(bool /*selected*/) {}

  virtual void draw(Canvas& c);
  virtual void handle_event(Event& e);
  // May the view's modal loop end with this command? (false keeps it open)
  virtual bool valid(int /*command*/) { return true; }
  virtual bool is_group() const { return false; }
  // Windows answer their colour scheme; other views nullptr.
  virtual const Scheme* own_scheme() const { return nullptr; }

  // Cursor, in local coordinates; shown only while the view is focused.
  void set_cursor(int x, int y) { cursor_ = {x, y}; }
  void show_cursor(bool on = true) { cursor_visible_ = on; }
  Point cursor() const { return cursor_; }
  bool cursor_visible() const { return cursor_visible_; }
  bool block_cursor = false;

  // Colours: the scheme of the window holding the view (grey when none).
  Scheme scheme() const;
  const WindowColors& colors() const { return ColorsOf(scheme()); }

  // Conveniences that reach the Application (see "The application" above).
  void end_modal(int command);
  void draw_view();
  void put_event(const Event& e);
  bool command_enabled(int command) const;
  void capture_mouse();
  void release_mouse();

 protected:
  friend class Group;
  friend class Application;
  Rect bounds_;
  Group* owner_ = nullptr;
  bool visible_ = true;
  bool disabled_ = false;
  bool shadow_ = false;
  bool modal_ = false;
  Point cursor_;
  bool cursor_visible_ = false;
};

// Sends an event to one view at once and tells whether it was handled.
bool Message(View* receiver, Event e);

// The help context of the view in front of a tree: the innermost focused
// view's own context, or where that is 0 its owner's, up to the root's.
int FocusedHelpContext(const View& root);

class Group : public View {
 public:
  enum class Phase { Focused, PreProcess, PostProcess };

  explicit Group(const Rect& bounds);
  ~Group() override;

  // Inserts on top. A selectable view becomes the selected one.
  View& insert(View& v);
  template <class T>
  T& insert(std::unique_ptr<T> v) {
    T& ref = *v;
    owned_.push_back(std::move(v));
    insert(static_cast<View&>(ref));
    return ref;
  }
  // Takes a view out; an owned view is destroyed.
  void remove(View& v);
  // Back to front.
  const std::vector<View*>& children() const { return children_; }
  View* current() const { return current_; }
  void set_current(View* v);
  // Brings a child to the top of the drawing order.
  void bring_to_front(View& v);
  // Moves the selection to the next (or previous) selectable child.
  bool focus_next(bool backwards = false);
  Phase phase() const { return phase_; }

  void draw(Canvas& c) override;
  void handle_event(Event& e) override;
  bool valid(int command) override;
  void change_bounds(const Rect& r) override;
  bool is_group() const override { return true; }

 protected:
  virtual void draw_background(Canvas& c);
  void detach(View& v);
  friend class View;

 private:
  std::vector<View*> children_;
  std::vector<std::unique_ptr<View>> owned_;
  View* current_ = nullptr;
  Phase phase_ = Phase::Focused;
};

}  // namespace tui
