/*
 * Two idle-time gadgets: ClockView turns the local time into 12-hour text, and MemoryView shows
 * the available memory right-aligned in its width. In each, update() takes a fresh reading and
 * stores it, and draw() paints the stored value on a blank row in the menu colours. The clock's
 * text stays empty until the first update(). The memory view draws 0 until then, because its
 * initial -1 is clamped.
 */
#include "shell/gadgets.h"

#include <cstdio>
#include <ctime>
#include <fstream>

#include "tui/theme.h"

namespace shell {

std::string ClockText(int hour, int minute) {
  int dial = hour % 12;
  // Both midnight (0) and noon (12) come out as 12 on the dial. For example, 14 gives 2 with "PM".
  if (dial == 0) dial = 12;
  char text[16];
  std::snprintf(text, sizeof text, "%2d:%02d %s", dial, minute % 60, hour < 12 ? "AM" : "PM");
  // The result is capped at 10 characters, so a value wider than the usual 8, such as " 2:07 PM",
  // cannot overflow the gadget.
  return std::string(text).substr(0, 10);
}

ClockView::ClockView(const tui::Rect& bounds) : View(bounds) {
  grow_mode = tui::kGrowLoX | tui::kGrowHiX;
}

void ClockView::update() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The text is rebuilt only when the second differs from the last reading, which still catches
  // each change of minute within a second.
  if (local.tm_sec == last_second_) return;
  last_second_ = local.tm_sec;
  text_ = ClockText(local.tm_hour, local.tm_min);
}

void ClockView::draw(tui::Canvas& c) {
  const tui::Attr a = tui::AppColorsOf().menu_normal;
  c.fill(extent(), U' ', a);
  c.text(0, 0, text_, a);
}

std::int64_t AvailableMemoryKb() {
  std::ifstream in("/proc/meminfo");
  std::string key;
  std::int64_t value = 0;
  std::string unit;
  // Each step reads a key, a number and a unit. If the file cannot be opened or MemAvailable is
  // never found, the loop ends and 0 is returned.
  while (in >> key >> value >> unit)
    if (key == "MemAvailable:") return value;
  return 0;
}

MemoryView::MemoryView(const tui::Rect& bounds) : View(bounds) {
  grow_mode = tui::kGrowLoX | tui::kGrowHiX | tui::kGrowLoY | tui::kGrowHiY;
}

void MemoryView::update() { shown_ = AvailableMemoryKb(); }

void MemoryView::draw(tui::Canvas& c) {
  const tui::Attr a = tui::AppColorsOf().menu_normal;
  char text[32];
  // The width is passed as the field width, so the number is right-aligned. A width of 8 and
  // 123456 gives "  123456". A negative value shows as 0.
  std::snprintf(text, sizeof text, "%*lld", size().x, static_cast<long long>(shown_ < 0 ? 0 : shown_));
  c.fill(extent(), U' ', a);
  // Cutting to the width keeps a number with more digits than the view from spilling past it.
  c.text(0, 0, std::string(text).substr(0, static_cast<std::size_t>(size().x)), a);
}

}  // namespace shell
