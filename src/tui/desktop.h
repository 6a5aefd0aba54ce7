// The desktop: the area between menu bar and status line that holds windows.
#pragma once

#include "tui/view.h"

namespace tui {

class Desktop : public Group {
 public:
  explicit Desktop(const Rect& bounds);
  // Background pattern (code page 437 light shade) and colour.
  char32_t pattern = U'░';
  void change_bounds(const Rect& r) override;  // re-centres centred windows

 protected:
  void draw_background(Canvas& c) override;
};

}  // namespace tui
