/*
 * Draws a framed window and routes its mouse, key and command events, for both Window and its
 * Dialog subclass. A left press on the top row is checked against the close control at columns 2
 * to 4 and then the zoom control at columns size-5 to size-3. Any other press on the top row
 * starts a drag: it stores drag_offset_ and captures the mouse, later moves reposition the window,
 * and a release resets the offset to -1. Zoom switches between the owner's extent and the bounds
 * saved in unzoomed_. Dialog runs Window's handling first and then turns Esc, Enter and the four
 * answer commands into button presses or modal endings.
 */
#include "tui/window.h"

#include "tui/button.h"
#include "tui/text.h"

namespace tui {

Window::Window(const Rect& bounds, std::string t, int n) : Group(bounds), title(std::move(t)), number(n) {
  options.selectable = true;
  options.top_select = true;
  shadow_ = true;
}

void Window::draw_background(Canvas& c) {
  const WindowColors& col = colors();
  bool active = focused();
  Attr frame = active ? col.frame_active : col.frame_passive;
  int w = size().x;
  // Blanks the interior one cell in from each edge, so the frame drawn next covers only the
  // border.
  c.fill(extent().inset(1, 1), U' ', col.scroller_normal);
  c.frame(extent(), frame, active);
  if (!title.empty()) {
    std::u32string t = FromUtf8(title);
    // The title is cut to the width minus 10, and never below 0. With w=30 and a 25-character
    // title, l=20 and i=5, so the text fills columns 5 to 24 and the blanks sit at 4 and 25.
    int l = std::min<int>(static_cast<int>(t.size()), std::max(0, w - 10));
    int i = (w - l) / 2;
    c.put(i - 1, 0, U' ', frame);
    c.text(i, 0, std::u32string_view(t).substr(0, l), frame);
    c.put(i + l, 0, U' ', frame);
  }
  // The number normally goes at w-3. When the zoom icon takes columns w-5 to w-3, the number moves
  // to w-7.
  int right = w - 3;
  if (active && flags.zoom && w >= 10) {
    // This is the same equality test that zoom() uses to decide which way to switch.
    bool zoomed = owner() && bounds() == owner()->extent();
    c.text(w - 5, 0, zoomed ? U"[↕]" : U"[↑]", col.frame_icon);
    right = w - 7;
  }
  // Only the digits 1 to 9 are drawn, as a single character counted up from '0'.
  if (number > 0 && number < 10) c.put(right, 0, static_cast<char32_t>(U'0' + number), frame);
  if (active && flags.close && w >= 6) c.text(2, 0, U"[■]", col.frame_icon);
}

void Window::close() {
  // If valid() refuses the close, the window stays in its owner.
  if (!valid(cmd::Close)) return;
  if (Group* g = owner()) g->remove(*this);
}

void Window::zoom() {
  if (!owner()) return;
  // The current bounds are saved before the window fills the owner, so a second call can restore
  // them. If nothing was ever saved, a window already at the owner's extent stays as it is.
  if (bounds() != owner()->extent()) {
    unzoomed_ = bounds();
    set_bounds(owner()->extent());
  } else if (!unzoomed_.empty()) {
    set_bounds(unzoomed_);
  }
}

void Window::handle_event(Event& e) {
  if (e.type == EventType::MouseDown && (e.buttons & kLeftButton)) {
    Point p = to_local(e.mouse);
    if (!focused() && !modal()) focus();
    if (p.y == 0) {
      if (flags.close && p.x >= 2 && p.x <= 4) {
        put_event(Event::Command(cmd::Close, this));
        e.clear();
        return;
      }
      if (flags.zoom && p.x >= size().x - 5 && p.x <= size().x - 3) {
        zoom();
        e.clear();
        return;
      }
      if (flags.move) {
        // The grip point inside the window is kept so that the same point stays under the mouse.
        // An x of 0 or more marks a drag in progress.
        drag_offset_ = p;
        capture_mouse();
        e.clear();
        return;
      }
    }
  }
  if (e.type == EventType::MouseMove && drag_offset_.x >= 0 && owner()) {
    Point in_owner = owner()->to_local(e.mouse);
    // The new origin is the mouse position in the owner minus the grip. For an 80-wide owner and a
    // 20-wide window, x is clamped to -19..79, so at least one column stays inside. y is kept
    // within 0..79 or the owner's rows, so the top row stays reachable.
    int x = in_owner.x - drag_offset_.x, y = in_owner.y - drag_offset_.y;
    int maxx = owner()->size().x - 1, maxy = owner()->size().y - 1;
    x = std::clamp(x, -size().x + 1, maxx);
    y = std::clamp(y, 0, maxy);
    move_to(x, y);
    // Once dragged, the window is no longer re-centred.
    options.center_x = options.center_y = false;
    e.clear();
    return;
  }
  if (e.type == EventType::MouseUp && drag_offset_.x >= 0) {
    drag_offset_ = {-1, -1};
    e.clear();
    return;
  }
  Group::handle_event(e);
  if (e.type == EventType::KeyDown) {
    if (e.key == key::Tab || e.key == key::ShiftTab) {
      focus_next(e.key == key::ShiftTab);
      e.clear();
    }
  } else if (e.type == EventType::Command) {
    // A close with no info, or with this window as sender, is taken. A close addressed to another
    // window passes by.
    if (e.command == cmd::Close && flags.close && (!e.has_info() || e.sender() == this)) {
      // The event is cleared before close(), because close() may destroy the window.
      e.clear();
      if (modal()) {
        end_modal(cmd::Cancel);
      } else {
        close();  // may destroy this window: return at once
      }
      return;
    }
    if (e.command == cmd::Zoom && flags.zoom && (!e.has_info() || e.sender() == this)) {
      zoom();
      e.clear();
    }
  }
}

// A dialog uses the gray scheme and can neither grow nor zoom.
Dialog::Dialog(const Rect& bounds, std::string t) : Window(bounds, std::move(t)) {
  scheme_ = Scheme::Gray;
  flags.grow = false;
  flags.zoom = false;
}

// The dialog is placed at the origin first and centred later through the options.
Dialog::Dialog(Point sz, std::string t) : Dialog(Rect{0, 0, sz.x, sz.y}, std::move(t)) {
  options.center_x = options.center_y = true;
}

void Dialog::handle_event(Event& e) {
  // Window handling runs first, so Tab, dragging and close are dealt with before the dialog's
  // keys.
  Window::handle_event(e);
  if (e.type == EventType::KeyDown) {
    if (e.key == key::Esc) {
      e.clear();
      put_event(Event::Command(cmd::Cancel));
    } else if (e.key == key::Enter) {
      e.clear();
      // Enter presses the current child only if it is an enabled Button. Otherwise cmd::Default is
      // broadcast to the dialog.
      if (auto* b = dynamic_cast<Button*>(current()); b && !b->disabled()) {
        b->press();
      } else {
        Message(this, Event::Broadcast(cmd::Default));
      }
    }
  } else if (e.type == EventType::Command) {
    switch (e.command) {
      case cmd::Ok:
      case cmd::Cancel:
      case cmd::Yes:
      case cmd::No:
        // The answer commands end only a modal loop, with the command as its result. A non-modal
        // dialog leaves the event uncleared.
        if (modal()) {
          end_modal(e.command);
          e.clear();
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace tui
