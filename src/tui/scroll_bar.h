// ScrollBar: a one-column (vertical) or one-row (horizontal) bar.
//
// Drawn as the first arrow, the track and the second arrow; the thumb sits on
// the track cell proportional to value within [min, max] (the first track cell
// at min, the last at max); with min = max the track has no thumb. Characters
// (code page 437): vertical ▲ ▼ ░ ░ ■, horizontal ◄ ► ░ ░ ■; `chars` may be
// changed (first arrow, second arrow, track before, track after, thumb).
//
// set_params() stores, makes max >= min, clamps value, and when the value
// changed tells the owner with the broadcast cmd::ScrollBarChanged (info =
// this bar). Keys reach a bar after the focused view declined them
// (post-process): vertical Up/Down (arrow step), PgUp/PgDn (page step),
// Ctrl-PgUp/Ctrl-PgDn (min/max); horizontal Left/Right (arrow step),
// Ctrl-Left/Ctrl-Right (page step), Home/End (min/max). Mouse: a press on an
// arrow steps by the arrow step and repeats while held, a press on the track
// pages towards the press, repeating; dragging the thumb sets the value in
// proportion to its place on the track.
#pragma once

#include <cstdint>

#include "tui/view.h"

namespace tui {

class ScrollBar : public View {
 public:
  explicit ScrollBar(const Rect& bounds);

  std::int32_t value() const { return value_; }
  std::int32_t min() const { return min_; }
  std::int32_t max() const { return max_; }
  std::int32_t page_step() const { return pg_step_; }
  std::int32_t arrow_step() const { return ar_step_; }
  bool vertical() const { return size().x == 1; }
  char32_t chars[5];

  void set_params(std::int32_t value, std::int32_t min, std::int32_t max, std::int32_t page_step,
                  std::int32_t arrow_step);
  void set_value(std::int32_t v) { set_params(v, min_, max_, pg_step_, ar_step_); }
  void set_range(std::int32_t min, std::int32_t max) { set_params(value_, min, max, pg_step_, ar_step_); }
  void set_step(std::int32_t page_step, std::int32_t arrow_step) {
    set_params(value_, min_, max_, page_step, arrow_step);
  }
  // Track cell of the thumb (1..length-2), or -1 when no thumb is drawn.
  int thumb_pos() const;

  void draw(Canvas& c) override;
  void handle_event(Event& e) override;

 private:
  int length() const { return vertical() ? size().y : size().x; }
  int along(Point local) const { return vertical() ? local.y : local.x; }
  void step_at(int pos);
  std::int32_t value_ = 0, min_ = 0, max_ = 0, pg_step_ = 1, ar_step_ = 1;
  int drag_ = -1;  // 0 none, 1 thumb; -1 idle
  int held_pos_ = -1;
};

}  // namespace tui
