#pragma once
// View Text: any text file in a window over the whole desktop, scrolled with
// the arrows, page keys, Home and End of its two scroll bars.

#include <optional>
#include <string>
#include <vector>

#include "tui/scroll_bar.h"
#include "tui/scroller.h"
#include "tui/window.h"

namespace shell {

inline constexpr std::size_t kMaxTextLine = 255;

// The lines of a text file as the viewer shows them: each cut to 255
// characters (the rest of a longer line is skipped), tabs expanded, bytes
// that are not UTF-8 taken as code page 437. nullopt when it cannot be opened
// or read; `error` then gets the system's reason.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path, std::string* error = nullptr);

class TextViewerWindow : public tui::Window {
 public:
  TextViewerWindow(const tui::Rect& bounds, const std::string& title, std::vector<std::string> lines);
  tui::TextScroller& scroller() { return scroller_; }
  void handle_event(tui::Event& e) override;

 private:
  tui::ScrollBar hbar_, vbar_;
  tui::TextScroller scroller_;
};

}  // namespace shell
