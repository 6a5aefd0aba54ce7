/*
 * Shows a ranking of fits as a scrolling list in a tileable window. The view keeps the items and
 * their prebuilt lines side by side, so line n shows item n. Choosing a line sends kCmdViewFit
 * with that item's fit number to the application, which opens the graph while this window stays
 * open.
 */
#include "shell/ranking_window.h"

#include "shell/commands.h"
#include "tui/application.h"

namespace shell {

RankingListView::RankingListView(const tui::Rect& bounds, tui::ScrollBar* hbar, tui::ScrollBar* vbar,
                                 std::vector<qx::RankingItem> items)
    : LongListViewer(bounds, hbar, vbar), items_(std::move(items)), lines_(qx::RankingLines(items_)) {
  // One line per ranked item, kRankingViewColumns wide.
  set_limit(qx::kRankingViewColumns, static_cast<int>(items_.size()));
}

std::string RankingListView::get_text(std::int32_t line) {
  // Lines outside the list, or any line of an empty list, give an empty text.
  if (line < 0 || line >= static_cast<std::int32_t>(lines_.size())) return {};
  return lines_[static_cast<std::size_t>(line)];
}

void RankingListView::handle_event(tui::Event& e) {
  // The base viewer handles the event first, so a press acts on focused_ as the viewer left it.
  LongListViewer::handle_event(e);
  const bool press = e.type == tui::EventType::MouseDown && (e.buttons & tui::kLeftButton);
  if (!e.is_key(tui::key::Enter) && !press) return;
  // The event is cleared even with nothing ranked, so Enter goes no further.
  e.clear();
  // With no fit ranked there is nothing to show.
  if (focused_ < 0 || focused_ >= static_cast<std::int32_t>(items_.size())) return;
  const int fit = static_cast<int>(items_[static_cast<std::size_t>(focused_)].fit);
  // The fit number travels as the command's info, which the application reads back as an int.
  tui::Message(application(), tui::Event::Command(kCmdViewFit, fit));
}

RankingWindow::RankingWindow(const tui::Rect& bounds, qx::RankingMode mode, std::vector<qx::RankingItem> items)
    : Window(bounds, qx::RankingTitle(mode)),
      vbar_(tui::Rect{bounds.width() - 1, 1, bounds.width(), bounds.height() - 1}),
      hbar_(tui::Rect{1, bounds.height() - 1, bounds.width() - 1, bounds.height()}),
      list_(tui::Rect{1, 1, bounds.width() - 1, bounds.height() - 1}, &hbar_, &vbar_, std::move(items)) {
  flags = {false, false, false, false};
  set_shadow(false);
  tileable = true;
  help_ctx = kHcRankingWindow;
  insert(vbar_);
  insert(hbar_);
  insert(list_);
}

void RankingWindow::handle_event(tui::Event& e) {
  Window::handle_event(e);
  if (e.is_key(tui::key::Esc)) {
    // Esc ends the window's modal run with Cancel.
    end_modal(tui::cmd::Cancel);
    e.clear();
  }
}

}  // namespace shell
