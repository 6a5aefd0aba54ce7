#pragma once
// The data window: every pair of the loaded file, one line per pair, read
// from the data stream as the lines are drawn (nothing is cached, so files
// of any length scroll alike). The pair commands act on the focused line.

#include "shell/long_list.h"
#include "shell/shell_state.h"
#include "tui/scroll_bar.h"
#include "tui/window.h"

namespace shell {

// The lines are the pairs of state.stream; line i is pair i + 1.
class PairList : public LongListViewer {
 public:
  static constexpr int kColumns = 120;
  PairList(const tui::Rect& bounds, tui::ScrollBar* hbar, tui::ScrollBar* vbar, ShellState& state);

  std::string get_text(std::int32_t line) override;
  void handle_event(tui::Event& e) override;
  // Limit = (120, pairs in the file).
  void update_limit();

 private:
  void modify();
  ShellState& state_;
};

// The whole desktop; titled with the data file's name; no controls, no
// shadow; help context 28.
class DataWindow : public tui::Window {
 public:
  DataWindow(const tui::Rect& bounds, ShellState& state);
  PairList& list() { return list_; }

 private:
  tui::ScrollBar vbar_, hbar_;
  PairList list_;
};

}  // namespace shell
