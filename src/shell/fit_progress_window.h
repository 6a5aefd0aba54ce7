#pragma once
// The fitting run's progress in the shell: a MessageWindow per phase (only
// when the file needs more than one block), and the break request, which
// Ctrl-C sets (the terminal turns it into a signal while the run keeps the
// event loop from reading keys).

#include <functional>
#include <memory>

#include "fit/fit_progress.h"
#include "shell/message_window.h"
#include "tui/application.h"

namespace shell {

class WindowProgress : public qx::FitProgress {
 public:
  // `after_block` runs after every block (tests make their requests there).
  explicit WindowProgress(tui::Application& app, std::function<void()> after_block = {})
      : app_(app), after_block_(std::move(after_block)) {}
  void PhaseStarted(int phase, std::int32_t pairs, int block_pairs) override;
  void BlockDone(int phase, const std::string& percent) override;
  void PhaseEnded(int phase) override;
  bool TakeBreakRequest() override;

  // The window of the running phase, if it has one (for tests).
  const MessageWindow* window() const { return window_.get(); }

 private:
  tui::Application& app_;
  std::function<void()> after_block_;
  std::unique_ptr<MessageWindow> window_;
};

// "Phase 1 of 2" / "Phase 2 of 2".
std::string PhaseLine(int phase);

}  // namespace shell
