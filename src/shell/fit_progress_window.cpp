/*
 * Shows the fitting run's progress as one message window per phase, and runs the hook before each
 * poll of the break request.
 */
#include "shell/fit_progress_window.h"

#include "tui/break_request.h"

namespace shell {

std::string PhaseLine(int phase) { return "Phase " + std::to_string(phase) + " of 2"; }

void WindowProgress::PhaseStarted(int phase, std::int32_t pairs, int block_pairs) {
  window_.reset();
  // Small files get no window. For example, with 500-pair blocks, 400 pairs show no window and 600
  // pairs do.
  if (pairs <= block_pairs) return;
  window_ = std::make_unique<MessageWindow>(PhaseLine(phase), phase == 1 ? " 0 %" : " 0%");
  window_->open(app_);
}

void WindowProgress::BlockDone(int phase, const std::string& percent) {
  if (window_) SetMessage(*window_, PhaseLine(phase), percent);
}

void WindowProgress::PhaseEnded(int /*phase*/) { window_.reset(); }

bool WindowProgress::TakeBreakRequest() {
  if (after_block_) after_block_();
  return tui::TakeBreakRequest();
}

}  // namespace shell
