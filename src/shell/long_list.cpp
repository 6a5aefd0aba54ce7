#include "shell/long_list.h"

#include <algorithm>

#include "tui/text.h"

namespace shell {

LongListViewer::LongListViewer(const tui::Rect& bounds, tui::ScrollBar* hbar, tui::ScrollBar* vbar)
    : Scroller(bounds, hbar, vbar) {
  if (hbar) hbar->options.post_process = true;
  if (vbar) vbar->options.post_process = true;
}

void LongListViewer::draw(tui::Canvas& c) {
  const tui::Attr normal = colors().scroller_normal;
  const tui::Attr selected = colors().scroller_selected;
  const int w = size().x;
  for (int r = 0; r < size().y; ++r) {
    const std::int64_t line = static_cast<std::int64_t>(delta_.y) + r;
    std::u32string s;
    if (line <= INT32_MAX) s = tui::FromUtf8(get_text(static_cast<std::int32_t>(line)));
    s = delta_.x < static_cast<int>(s.size()) ? s.substr(delta_.x) : std::u32string();
    s.resize(static_cast<std::size_t>(w), U' ');
    // An empty list, or a focus left beyond a shrunk list, highlights nothing.
    const bool lit = show_focus && line == focused_ && line < limit_.y;
    c.text(0, r, s, lit ? selected : normal);
  }
}

void LongListViewer::handle_event(tui::Event& e) {
  if (!show_focus) {
    Scroller::handle_event(e);
    return;
  }
  const std::int64_t lines = limit_.y;
  const std::int64_t page = size().y - 1;
  if (e.type == tui::EventType::KeyDown) {
    std::int64_t f = focused_;
    bool moves = true;
    switch (e.key) {
      case tui::key::Up: f -= 1; break;
      case tui::key::Down: f += 1; break;
      case tui::key::PgUp: f -= page; break;
      case tui::key::PgDn: f += page; break;
      case tui::key::CtrlPgUp: f = 0; break;
      case tui::key::CtrlPgDn: f = lines - 1; break;
      default: moves = false; break;
    }
    // Any other key (Enter in a ranking list) must reach the list's own
    // handling even as the very first event, rather than being spent on
    // moving the focus onto the first line.
    if (!moves) f = focused_ < 0 && lines > 0 ? 0 : focused_;
    if (f < 0) f = 0;
    if (f >= lines) f = lines - 1;
    if (f != focused_ && !moves) {
      focused_ = static_cast<std::int32_t>(f);
    } else if (f != focused_) {
      focused_ = static_cast<std::int32_t>(f);
      if (focused_ < delta_.y) {
        scroll_to(delta_.x, focused_);
      } else if (static_cast<std::int64_t>(focused_) >= static_cast<std::int64_t>(delta_.y) + size().y) {
        scroll_to(delta_.x, focused_ - size().y + 1);
      }
      e.clear();
    }
  } else if (e.type == tui::EventType::MouseDown && (e.buttons & tui::kLeftButton)) {
    if (!selected()) focus();
    const std::int64_t line = static_cast<std::int64_t>(delta_.y) + to_local(e.mouse).y;
    // A press below the last line chooses nothing: it is used up here, so
    // that no descendant acts on a line the user did not point at.
    if (line >= lines) {
      e.clear();
    } else {
      focused_ = static_cast<std::int32_t>(line);
    }
  }
  if (e.type != tui::EventType::Nothing) Scroller::handle_event(e);

  // Keep the focus on a shown line.
  clamp_focus();
  if (static_cast<std::int64_t>(focused_) > lines - 1) focused_ = static_cast<std::int32_t>(lines - 1);
  if (focused_ < delta_.y) focused_ = delta_.y;
  if (static_cast<std::int64_t>(focused_) >= static_cast<std::int64_t>(delta_.y) + size().y)
    focused_ = delta_.y + size().y - 1;
}

void LongListViewer::clamp_focus() {
  if (focused_ >= 0 && focused_ > limit_.y - 1) focused_ = std::max(0, limit_.y - 1);
}

}  // namespace shell
