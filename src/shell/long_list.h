#pragma once
// LongListViewer: a list of text lines with a focused line, 32-bit line
// numbers and scroll positions throughout, driven by two scroll bars.
//
// The number of lines is limit().y; lines are numbered from 0; the focus is
// -1 until the first event. Keys: Up, Down, PgUp, PgDn (height - 1 lines),
// Ctrl-PgUp (first), Ctrl-PgDn (last). A key that does not move the focus
// travels on to the scroll bars. A left press focuses the line under it and
// stays unconsumed (descendants act on it); a press below the last line is
// consumed and changes nothing. After every event the focus is
// kept on a shown line, so scrolling with the bars drags it along.

#include <cstdint>
#include <string>

#include "tui/scroller.h"

namespace shell {

class LongListViewer : public tui::Scroller {
 public:
  LongListViewer(const tui::Rect& bounds, tui::ScrollBar* hbar, tui::ScrollBar* vbar);

  virtual std::string get_text(std::int32_t line) = 0;
  std::int32_t focused() const { return focused_; }
  bool show_focus = true;

  void draw(tui::Canvas& c) override;
  void handle_event(tui::Event& e) override;

 protected:
  // After the number of lines shrank: the focus moves onto the last line.
  void clamp_focus();
  std::int32_t focused_ = -1;
};

}  // namespace shell
