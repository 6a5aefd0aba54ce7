#pragma once
// The ranking windows "Best Correlation Coefficient", "Best Standard
// Error" and "Best AICc": every available (or refined) fit but the
// polynomial in order of quality. Enter
// or a press on a line shows the graph of that fit; the window stays open.

#include <vector>

#include "analysis/rankings.h"
#include "shell/long_list.h"
#include "tui/scroll_bar.h"
#include "tui/window.h"

namespace shell {

class RankingListView : public LongListViewer {
 public:
  RankingListView(const tui::Rect& bounds, tui::ScrollBar* hbar, tui::ScrollBar* vbar,
                  std::vector<qx::RankingItem> items);
  std::string get_text(std::int32_t line) override;
  void handle_event(tui::Event& e) override;
  const std::vector<qx::RankingItem>& items() const { return items_; }

 private:
  std::vector<qx::RankingItem> items_;
  std::vector<std::string> lines_;
};

class RankingWindow : public tui::Window {
 public:
  RankingWindow(const tui::Rect& bounds, qx::RankingMode mode, std::vector<qx::RankingItem> items);
  RankingListView& list() { return list_; }
  void handle_event(tui::Event& e) override;

 private:
  tui::ScrollBar vbar_, hbar_;
  RankingListView list_;
};

}  // namespace shell
