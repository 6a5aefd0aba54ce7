#pragma once
// View Text: any text file in a window over the whole desktop, scrolled with
// the arrows, page keys, Home and End of its two scroll bars.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tui/scroll_bar.h"
#include "tui/scroller.h"
#include "tui/window.h"

namespace shell {

inline constexpr std::size_t kMaxTextLine = 255;

// At most this many lines, and this many bytes, of a file are read for the
// viewer: an endless or huge file stops there (and the caller says so).
inline constexpr std::size_t kMaxTextLines = 200000;
inline constexpr std::int64_t kMaxTextBytes = 64LL << 20;

// The lines of a text file as the viewer shows them: each cut to 255
// characters (the rest of a longer line is skipped), tabs expanded, bytes
// that are not UTF-8 taken as code page 437. nullopt when it cannot be
// opened or is no regular file (`error` then names it and says why); `cut`
// is set when the limits above ended the reading early.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path, std::string* error = nullptr,
                                                      bool* cut = nullptr);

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
