/*
 * Keeps a clamped integer value with its range and steps, and maps it to and from a thumb cell on
 * the track. set_params is the path for every change and broadcasts cmd::ScrollBarChanged to the
 * owner when the value moves. thumb_pos gives the drawing and the mouse code the thumb's cell. A
 * press either starts a thumb drag or records a held cell that MouseAuto events step again until
 * MouseUp.
 */
#include "tui/scroll_bar.h"

namespace tui {

ScrollBar::ScrollBar(const Rect& bounds) : View(bounds) {
  options.post_process = true;
  // Orientation follows the bounds given at construction: one column wide means vertical.
  if (vertical()) {
    chars[0] = U'▲'; chars[1] = U'▼';
    grow_mode = kGrowLoX | kGrowHiX | kGrowHiY;
  } else {
    chars[0] = U'◄'; chars[1] = U'►';
    grow_mode = kGrowLoY | kGrowHiX | kGrowHiY;
  }
  chars[2] = U'░'; chars[3] = U'░'; chars[4] = U'■';
}

void ScrollBar::set_params(std::int32_t v, std::int32_t mn, std::int32_t mx, std::int32_t pg, std::int32_t ar) {
  // max is raised to min before the clamp, so std::clamp never sees an inverted range.
  if (mx < mn) mx = mn;
  v = std::clamp(v, mn, mx);
  std::int32_t old = value_;
  value_ = v; min_ = mn; max_ = mx; pg_step_ = pg; ar_step_ = ar;
  if (old != value_ && owner()) Message(owner(), Event::Broadcast(cmd::ScrollBarChanged, this));
}

int ScrollBar::thumb_pos() const {
  int track = length() - 2;
  // A bar shorter than three cells, or one with an empty range, has no thumb.
  if (track < 1 || max_ == min_) return -1;
  long long r = static_cast<long long>(max_) - min_;
  // Rounded proportional mapping onto cells 1..track: with length 12 (track 10), range 0..100 and
  // value 50, (50 * 9 + 50) / 100 = 5, plus 1 gives cell 6; value 0 gives cell 1 and value 100
  // gives cell 10.
  return static_cast<int>(((static_cast<long long>(value_) - min_) * (track - 1) + r / 2) / r) + 1;
}

void ScrollBar::draw(Canvas& c) {
  Attr a = colors().scroll_bar;
  int n = length(), t = thumb_pos();
  auto put = [&](int i, char32_t ch) {
    if (vertical()) c.put(0, i, ch, a); else c.put(i, 0, ch, a);
  };
  put(0, chars[0]);
  for (int i = 1; i < n - 1; ++i) put(i, t < 0 ? chars[3] : i < t ? chars[2] : i > t ? chars[3] : chars[4]);
  if (n > 1) put(n - 1, chars[1]);
}

void ScrollBar::step_at(int pos) {
  int n = length(), t = thumb_pos();
  // Cell 0 and the last cell are the arrows; a press on the thumb itself steps nothing.
  if (pos <= 0) set_value(value_ - ar_step_);
  else if (pos >= n - 1) set_value(value_ + ar_step_);
  else if (t < 0) return;
  else if (pos < t) set_value(value_ - pg_step_);
  else if (pos > t) set_value(value_ + pg_step_);
}

void ScrollBar::handle_event(Event& e) {
  switch (e.type) {
    case EventType::MouseWheel:
      set_value(value_ + e.wheel * kWheelLines * ar_step_);
      e.clear();
      return;
    case EventType::MouseDown: {
      if (!(e.buttons & kLeftButton)) return;
      // The click broadcast goes out before the value changes.
      Message(owner(), Event::Broadcast(cmd::ScrollBarClicked, this));
      int pos = along(to_local(e.mouse));
      capture_mouse();
      if (pos == thumb_pos()) {
        drag_ = 1;
      } else {
        drag_ = 0;
        held_pos_ = pos;
        step_at(pos);
      }
      e.clear();
      return;
    }
    case EventType::MouseAuto:
      if (drag_ == 0 && held_pos_ >= 0) step_at(held_pos_);
      e.clear();
      return;
    case EventType::MouseMove:
      if (drag_ == 1) {
        int track = length() - 2;
        // This is the inverse of thumb_pos with rounding: cell 6 on a track of 10 over 0..100
        // gives (5 * 100 + 4) / 9 = 56, whose thumb is again cell 6. A one-cell track is skipped
        // so the division never has a zero divisor.
        int pos = std::clamp(along(to_local(e.mouse)), 1, std::max(1, track));
        if (track > 1) {
          long long r = static_cast<long long>(max_) - min_;
          set_value(static_cast<std::int32_t>(min_ + ((pos - 1) * r + (track - 1) / 2) / (track - 1)));
        }
      } else if (drag_ == 0) {
        // While a track or arrow press is held, the repeat target follows the pointer.
        held_pos_ = along(to_local(e.mouse));
      }
      e.clear();
      return;
    case EventType::MouseUp:
      drag_ = -1;
      held_pos_ = -1;
      e.clear();
      return;
    case EventType::KeyDown: {
      if (!visible()) return;
      // Steps accumulate in v, and set_value then clamps the result to the range.
      std::int32_t v = value_;
      if (vertical()) {
        switch (e.key) {
          case key::Up: v -= ar_step_; break;
          case key::Down: v += ar_step_; break;
          case key::PgUp: v -= pg_step_; break;
          case key::PgDn: v += pg_step_; break;
          case key::CtrlPgUp: v = min_; break;
          case key::CtrlPgDn: v = max_; break;
          default: return;
        }
      } else {
        switch (e.key) {
          case key::Left: v -= ar_step_; break;
          case key::Right: v += ar_step_; break;
          case key::CtrlLeft: v -= pg_step_; break;
          case key::CtrlRight: v += pg_step_; break;
          case key::Home: v = min_; break;
          case key::End: v = max_; break;
          default: return;
        }
      }
      set_value(v);
      e.clear();
      return;
    }
    default:
      return;
  }
}

}  // namespace tui
