/*
 * Draws a button with its shadow and turns mouse, key and default-broadcast input into a press; a
 * press queues the button's command as a Command event with the button as sender, and does nothing
 * while that command is disabled. The down_ flag tracks a mouse press in progress: a left press
 * sets it and captures the mouse, moves recompute it from whether the pointer is inside, and a
 * release inside presses.
 */
#include "tui/button.h"

#include "tui/text.h"

namespace tui {

Button::Button(const Rect& bounds, std::string t, int c, bool d)
    : View(bounds), title(std::move(t)), command(c), is_default(d) {
  options.selectable = true;
  options.pre_process = true;
  options.post_process = true;
}

void Button::press() {
  if (!command_enabled(command)) return;
  put_event(Event::Command(command, this));
}

void Button::draw(Canvas& c) {
  // The classic look: column 0 is background, the body follows, the last
  // column and the row below carry the shadow (▄ █ ▀); pressed, the body moves
  // one column right and the shadow goes.
  const WindowColors& col = colors();
  bool on = command_enabled(command) && !disabled();
  Attr body = !on ? col.button_disabled : focused() ? col.button_selected : is_default ? col.button_default : col.button_normal;
  Attr hot = on ? col.button_shortcut : body;
  Attr shadow = col.button_shadow;
  int s = size().x - 1, h = size().y;
  // The title goes on the row above the middle; for a one-row button this is -1, clamped to row 0
  // below.
  int title_row = h / 2 - 1;
  // Left offset that centres the title in the body: a 10-wide button (s = 9) with "~O~K" (width 2)
  // gives (9 - 2 - 1) / 2 = 3, so with i = 1 the title starts at column 4.
  int l = std::max(1, (s - HotTextWidth(title) - 1) / 2);
  // Pressed, the title moves one column right along with the body.
  int i = down_ ? 2 : 1;
  // Rows 0 to h - 2 are body rows (at least row 0); the last row is left for the bottom shadow.
  for (int y = 0; y <= std::max(0, h - 2); ++y) {
    c.fill({0, y, s + 1, y + 1}, U' ', body);
    c.put(0, y, U' ', shadow);
    if (down_) {
      c.put(1, y, U' ', shadow);
    } else {
      c.put(s, y, y == 0 ? U'▄' : U'█', shadow);
    }
    if (y == std::max(0, title_row)) c.hot_text(i + l, y, title, body, hot);
  }
  if (h > 1) {
    c.fill({0, h - 1, s + 1, h}, U' ', shadow);
    if (!down_)
      for (int x = 2; x <= s; ++x) c.put(x, h - 1, U'▀', shadow);
  }
}

void Button::handle_event(Event& e) {
  View::handle_event(e);
  if (disabled()) return;
  switch (e.type) {
    case EventType::MouseDown:
      if (e.buttons & kLeftButton) {
        down_ = true;
        capture_mouse();
        e.clear();
      }
      break;
    case EventType::MouseMove:
      if (down_ || e.buttons) {
        down_ = mouse_in_view(e.mouse);
        e.clear();
      }
      break;
    case EventType::MouseUp:
      if (down_) {
        down_ = false;
        if (mouse_in_view(e.mouse)) press();
        e.clear();
      }
      break;
    case EventType::KeyDown: {
      char32_t hot = ParseHotText(title).hot_key;
      // Alt matches when the key with the Alt bit cleared, lowered, equals the hot letter; the
      // bare letter counts only while the owner is in its post-process phase.
      bool alt = hot && key::IsAlt(e.key) && ToLowerAscii(e.key & ~key::kAltBit) == hot;
      bool plain = hot && owner() && owner()->phase() == Group::Phase::PostProcess &&
                   ToLowerAscii(key::CharOf(e.key)) == hot;
      bool space = focused() && e.key == U' ';
      if (alt || plain || space) {
        press();
        e.clear();
      }
      break;
    }
    case EventType::Broadcast:
      // Only the default button takes the Enter broadcast, and only when its command is enabled,
      // so a disabled default leaves it for others.
      if (e.command == cmd::Default && is_default && command_enabled(command)) {
        press();
        e.clear();
      }
      break;
    default:
      break;
  }
}

}  // namespace tui
