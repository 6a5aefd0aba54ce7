/*
 * Runs the text-mode application: the single Application, kept in a global, covers the screen as a
 * Group holding the desktop and the optional menu bar and status line. exec_view runs one modal
 * loop per view, nesting through modal_stack_. get_event takes queued or backend events, handles
 * resize and Ctrl-C itself and lets the status line see keys first; route then passes the event to
 * the modal view, honouring mouse capture. present draws the whole tree into buffer_ before each
 * wait, and suspend and resume nest around handing the terminal to another program.
 */
#include "tui/application.h"

#include <algorithm>
#include <stdexcept>

#include "tui/break_request.h"
#include "tui/desktop.h"
#include "tui/menu.h"
#include "tui/status_line.h"

namespace tui {

namespace {
Application* g_app = nullptr;
}

Application* CurrentApplication() { return g_app; }

// The screen never counts as smaller than kMinSize, even when the backend is; disabled_ holds one
// flag for each command number from 0 to 65535.
Application::Application(Backend& backend)
    : Group({0, 0, std::max(backend.size().x, kMinSize.x), std::max(backend.size().y, kMinSize.y)}),
      backend_(backend),
      disabled_(65536, false) {
  if (g_app) throw std::logic_error("tui: only one Application at a time");
  g_app = this;
  buffer_.resize(size().x, size().y);
  // The desktop starts at row 1 and ends at size().y - 1, leaving the top and bottom rows to the
  // menu bar and the status line.
  auto desk = std::make_unique<Desktop>(Rect{0, 1, size().x, size().y - 1});
  desktop_ = &insert(std::move(desk));
}

Application::~Application() {
  modal_stack_.clear();
  capture_ = nullptr;
  g_app = nullptr;
}

MenuBar& Application::set_menu_bar(std::unique_ptr<MenuBar> bar) {
  if (menu_bar_) remove(*menu_bar_);
  bar->set_bounds({0, 0, size().x, 1});
  bar->grow_mode = kGrowHiX;
  menu_bar_ = &insert(std::move(bar));
  // After the insert, focus is set back on the desktop.
  if (desktop_) set_current(desktop_);
  return *menu_bar_;
}

StatusLine& Application::set_status_line(std::unique_ptr<StatusLine> line) {
  if (status_line_) remove(*status_line_);
  line->set_bounds({0, size().y - 1, size().x, size().y});
  line->grow_mode = kGrowLoY | kGrowHiX | kGrowHiY;
  status_line_ = &insert(std::move(line));
  if (desktop_) set_current(desktop_);
  return *status_line_;
}

void Application::draw_background(Canvas& c) { c.fill(extent(), U' ', 0x07); }

int Application::run() { return exec_view(*this); }

int Application::exec_view(View& v) {
  bool inserted = false;
  // A view with no owner is inserted for this run and removed again at the end; the application
  // itself is never inserted.
  if (&v != this && !v.owner()) {
    if (popup_open()) {
      // Opened from an open menu (F1 on an item): placed as on the desktop,
      // but above the menu's box, which would otherwise cover it.
      Rect b = v.bounds();
      const Point d = desktop_->size();
      // Centring on the desktop is done here by hand: a 40-wide view on an 80-wide desktop gets
      // its left edge at 20.
      if (v.options.center_x) b = b.moved((d.x - b.width()) / 2 - b.x1, 0);
      if (v.options.center_y) b = b.moved(0, (d.y - b.height()) / 2 - b.y1);
      const ViewOptions kept = v.options;
      v.options.center_x = v.options.center_y = false;
      // The bounds are shifted by the desktop's origin because the view goes into the application,
      // not into the desktop.
      v.set_bounds(b.moved(desktop_->bounds().x1, desktop_->bounds().y1));
      insert(v);
      v.options = kept;
    } else {
      desktop_->insert(v);
    }
    inserted = true;
  }
  // Its end_modal() reaches this application through its owners: a view in
  // some other tree could never end the loop.
  if (v.application() != this) throw std::logic_error("tui: a modal view must be in the application's tree");
  // Remember where the focus was, to give it back afterwards.
  std::vector<View*> saved;
  for (const Group* g = this; g && g->current(); g = g->current()->is_group() ? static_cast<Group*>(g->current()) : nullptr)
    saved.push_back(g->current());
  bool was_modal = v.modal_;
  v.modal_ = true;
  if (&v != this) v.focus();
  modal_stack_.push_back({&v});
  std::size_t depth = modal_stack_.size();
  int result = 0;
  try {
    while (true) {
      Event e;
      get_event(e);
      if (e.type != EventType::Nothing) route(v, e);
      // end_modal marks only the top entry, so this loop ends only when its own view is the
      // innermost one.
      if (modal_stack_[depth - 1].ended) {
        // valid() may run modal views of its own (an error box), which grow
        // modal_stack_: index it afresh afterwards.
        int r = modal_stack_[depth - 1].result;
        if (v.valid(r)) {
          result = r;
          break;
        }
        // valid() refused the result, so the flag is reset and the view stays modal.
        modal_stack_[depth - 1].ended = false;
      }
    }
  } catch (...) {
    modal_stack_.resize(depth - 1);
    v.modal_ = was_modal;
    if (inserted && v.owner()) v.owner()->remove(v);
    throw;
  }
  modal_stack_.resize(depth - 1);
  v.modal_ = was_modal;
  if (inserted && v.owner()) v.owner()->remove(v);
  // Give the focus back where it was, as far as those views still exist.
  if (!saved.empty()) {
    Group* g = this;
    for (View* s : saved) {
      const auto& kids = g->children();
      // Focus is restored down the saved chain and stops at the first saved view that is no longer
      // among its group's children.
      if (std::find(kids.begin(), kids.end(), s) == kids.end()) break;
      g->set_current(s);
      if (!s->is_group()) break;
      g = static_cast<Group*>(s);
    }
  }
  return result;
}

bool Application::popup_open() const {
  for (const View* c : children())
    if (dynamic_cast<const MenuBox*>(c) && c->visible()) return true;
  return false;
}

void Application::end_modal(int command) {
  if (modal_stack_.empty()) return;
  modal_stack_.back().ended = true;
  modal_stack_.back().result = command;
}

void Application::route(View& modal, Event& e) {
  if (e.is_mouse()) {
    // The wheel goes to what lies under the mouse even while a button is held.
    if (capture_ && e.type != EventType::MouseDown && e.type != EventType::MouseWheel) {
      View* target = capture_;
      if (e.type == EventType::MouseUp) capture_ = nullptr;
      target->handle_event(e);
      return;
    }
    if (e.type == EventType::MouseDown) capture_ = nullptr;
    // A press outside the modal view is dropped unless the application itself is modal.
    if (&modal == this || modal.mouse_in_view(e.mouse)) modal.handle_event(e);
    return;
  }
  modal.handle_event(e);
}

void Application::get_event(Event& e) {
  e = Event{};
  if (!pending_.empty()) {
    e = pending_.front();
    pending_.pop_front();
  } else {
    while (true) {
      if (!wait_until_big_enough()) continue;
      present();
      // When no event arrives within idle_interval_ms, idle() runs and the screen is presented
      // again before the next wait.
      if (backend_.next_event(e, idle_interval_ms)) break;
      idle();
    }
  }
  if (e.type == EventType::Resize) {
    apply_size(backend_.size());
    e.clear();
    return;
  }
  if (e.is_key(key::CtrlC)) {
    // The break request: long computations poll it (break_request.h). The
    // key itself is not passed on.
    RequestBreak();
    e.clear();
    return;
  }
  // The status line sees every key, and presses on itself, before the modal view does.
  if (status_line_ && status_line_->visible() &&
      (e.type == EventType::KeyDown ||
       (e.type == EventType::MouseDown && status_line_->mouse_in_view(e.mouse))))
    status_line_->handle_event(e);
}

void Application::handle_event(Event& e) {
  Group::handle_event(e);
  if (e.is_command(cmd::Quit)) {
    end_modal(cmd::Quit);
    e.clear();
  }
}

bool Application::command_enabled(int command) const {
  // Numbers outside the table always count as enabled, and enable_command ignores them.
  if (command < 0 || command >= static_cast<int>(disabled_.size())) return true;
  return !disabled_[command];
}

void Application::enable_command(int command, bool on) {
  if (command < 0 || command >= static_cast<int>(disabled_.size())) return;
  disabled_[command] = !on;
}

void Application::enable_commands(std::initializer_list<int> commands, bool on) {
  for (int c : commands) enable_command(c, on);
}

void Application::present() {
  if (suspend_depth_ > 0) return;
  Point want = backend_.size();
  if (want.x < kMinSize.x || want.y < kMinSize.y) return;
  if (buffer_.width() != size().x || buffer_.height() != size().y) buffer_.resize(size().x, size().y);
  Canvas c(buffer_, {0, 0}, extent());
  draw(c);
  // The cursor of the innermost focused view.
  Cursor cur;
  const View* v = this;
  while (v->is_group() && static_cast<const Group*>(v)->current()) v = static_cast<const Group*>(v)->current();
  if (v->cursor_visible() && v->visible()) {
    Point p = v->to_global(v->cursor());
    Point local = v->cursor();
    // A cursor outside its view's own area stays hidden.
    if (v->extent().contains(local)) {
      cur.pos = p;
      cur.visible = true;
      cur.block = v->block_cursor;
    }
  }
  backend_.present(buffer_, cur);
}

void Application::apply_size(Point s) {
  Point n{std::max(s.x, kMinSize.x), std::max(s.y, kMinSize.y)};
  if (n.x == size().x && n.y == size().y) return;
  change_bounds({0, 0, n.x, n.y});
  buffer_.resize(n.x, n.y);
}

bool Application::wait_until_big_enough() {
  Point s = backend_.size();
  if (s.x >= kMinSize.x && s.y >= kMinSize.y) {
    if (s.x != size().x || s.y != size().y) apply_size(s);
    return true;
  }
  // Too small: ask for more room, and wait for a change of size.
  CellBuffer small(std::max(s.x, 1), std::max(s.y, 1), {U' ', 0x07});
  Canvas c(small, {0, 0}, small.extent());
  const char* lines[] = {"Please enlarge the terminal", "to at least 80 x 25.",
                         nullptr};
  for (int i = 0; lines[i]; ++i) c.text(0, i, lines[i], 0x0F);
  c.text(0, 3, "Now: " + std::to_string(s.x) + " x " + std::to_string(s.y), 0x07);
  backend_.present(small, {});
  Event e;
  if (backend_.next_event(e, idle_interval_ms)) {
    if (e.type == EventType::Resize) apply_size(backend_.size());
  }
  // Always returns false, so get_event checks the size again before presenting.
  return false;
}

void Application::suspend() {
  // Calls nest: only the first suspend hands over the terminal, and only the matching last resume
  // takes it back, then adopts any new size.
  if (suspend_depth_++ == 0) backend_.suspend();
}

void Application::resume() {
  if (suspend_depth_ == 0) return;
  if (--suspend_depth_ == 0) {
    backend_.resume();
    apply_size(backend_.size());
    present();
  }
}

void Application::forget_view(const View* v) {
  // The capture is cleared when v is the captured view or any of its owners.
  for (const View* c = capture_; c; c = c->owner())
    if (c == v) {
      capture_ = nullptr;
      return;
    }
}

}  // namespace tui
