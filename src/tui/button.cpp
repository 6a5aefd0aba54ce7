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
  const WindowColors& col = colors();
  bool on = command_enabled(command) && !disabled();
  Attr body = !on ? col.button_disabled : focused() ? col.button_selected : is_default ? col.button_default : col.button_normal;
  Attr hot = on ? col.button_shortcut : body;
  int s = size().x - 1, h = size().y;
  int title_row = h > 1 ? h / 2 - 1 : 0;
  c.fill({0, 0, s, std::max(1, h - 1)}, U' ', body);
  int l = HotTextWidth(title);
  int x = std::max(1, (s - l) / 2);
  if (down_) {
    // Pressed look: the body moves right by one and the shadow disappears.
    c.fill({0, 0, s + 1, h}, U' ', col.button_shadow);
    c.fill({1, 0, s + 1, std::max(1, h - 1)}, U' ', body);
    c.hot_text(x + 1, title_row, title, body, hot);
    return;
  }
  c.hot_text(x, title_row, title, body, hot);
  if (h > 1) {
    c.put(s, 0, U'▄', col.button_shadow);
    for (int y = 1; y < h - 1; ++y) c.put(s, y, U'█', col.button_shadow);
    c.put(0, h - 1, U' ', col.button_shadow);
    for (int i = 1; i <= s; ++i) c.put(i, h - 1, U'▀', col.button_shadow);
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
