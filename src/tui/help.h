// Help files (format: HELPFORMAT.md beside this header) and the help viewer.
//
//   auto file = HelpFile::Load(path);          // std::nullopt: cannot be opened
//   HelpWindow w(*file, context);
//   app.exec_view(w);                          // until Esc or the close control
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tui/scroller.h"
#include "tui/window.h"

namespace tui {

struct HelpLink {
  int line = 0;    // line of the topic
  int column = 0;  // first cell of the text on that line
  int length = 0;  // cells
  int target = 0;  // topic number
};

struct HelpTopic {
  int context = 0;
  std::string name;
  std::vector<std::string> lines;  // as shown (references replaced by their text)
  std::vector<HelpLink> links;     // in reading order
};

class HelpFile {
 public:
  static HelpFile Parse(std::string_view text);
  static std::optional<HelpFile> Load(const std::string& path);
  const HelpTopic* find(int context) const;
  const std::vector<HelpTopic>& topics() const { return topics_; }

 private:
  std::vector<HelpTopic> topics_;
};

// The text of one topic, with its references.
class HelpViewer : public Scroller {
 public:
  HelpViewer(const Rect& bounds, ScrollBar* hbar, ScrollBar* vbar, const HelpFile& file, int context);
  int context() const { return context_; }
  int selected_link() const { return selected_; }
  // Shows a topic (remembering the current one for "back").
  void switch_to(int context);
  void draw(Canvas& c) override;
  void handle_event(Event& e) override;

 private:
  void show(int context);
  void make_visible(const HelpLink& l);
  const HelpFile& file_;
  int context_ = 0;
  HelpTopic shown_;
  int selected_ = -1;
  std::vector<int> back_;
};

// A cyan window (50 x 18, centred on the desktop, with close control, movable)
// titled "Help" holding a HelpViewer with its scroll bars. Esc closes it (ends
// its modal loop with cmd::Cancel).
class HelpWindow : public Window {
 public:
  HelpWindow(const HelpFile& file, int context);
  HelpViewer& viewer() { return viewer_; }
  void handle_event(Event& e) override;

 private:
  ScrollBar hbar_, vbar_;
  HelpViewer viewer_;
};

inline constexpr const char* kNoHelpText = "No help available in this context.";

}  // namespace tui
