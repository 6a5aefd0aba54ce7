#pragma once
// The two gadgets the idle pass updates: a clock over the right end of the
// menu bar and the free memory over the right end of the status line.

#include <cstdint>
#include <string>

#include "tui/view.h"

namespace shell {

// " 2:07 PM" for 14:07: the hour on the 12-hour dial in 2 characters, the
// minute in 2 digits, " AM" or " PM".
std::string ClockText(int hour, int minute);

class ClockView : public tui::View {
 public:
  explicit ClockView(const tui::Rect& bounds);
  // Reads the local time; keeps it when the second changed.
  void update();
  const std::string& text() const { return text_; }
  void draw(tui::Canvas& c) override;

 private:
  int last_second_ = -1;
  std::string text_;
};

// The system's available memory in kilobytes (0 when unknown).
std::int64_t AvailableMemoryKb();

class MemoryView : public tui::View {
 public:
  explicit MemoryView(const tui::Rect& bounds);
  void update();
  void draw(tui::Canvas& c) override;

 private:
  std::int64_t shown_ = -1;
};

}  // namespace shell
