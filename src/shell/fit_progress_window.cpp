#include "shell/fit_progress_window.h"

#include "tui/break_request.h"

namespace shell {

std::string PhaseLine(int phase) { return "Phase " + std::to_string(phase) + " of 2"; }

void WindowProgress::PhaseStarted(int phase, std::int32_t pairs, int block_pairs) {
  window_.reset();
  if (pairs <= block_pairs) return;
  window_ = std::make_unique<MessageWindow>(PhaseLine(phase), phase == 1 ? " 0 %" : " 0%");
  window_->open(app_);
}

void WindowProgress::BlockDone(int phase, const std::string& percent) {
  if (window_) SetMessage(*window_, PhaseLine(phase), percent);
}

void WindowProgress::PhaseEnded(int /*phase*/) { window_.reset(); }

bool WindowProgress::TakeBreakRequest() {
  tui::Event e;
  // One event per block at most: enough to see a Ctrl-C soon, and cheap.
  if (app_.backend().next_event(e, 0)) {
    if (e.is_key(tui::key::CtrlC)) {
      tui::RequestBreak();
    } else if (e.type != tui::EventType::Nothing) {
      app_.put_event(e);
    }
  }
  return tui::TakeBreakRequest();
}

}  // namespace shell
