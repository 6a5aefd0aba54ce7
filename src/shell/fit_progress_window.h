#pragma once
// The fitting run's progress in the shell: a MessageWindow per phase (only
// when the file needs more than one block), and the break request, which
// Ctrl-C sets either as a signal or as a key typed during the run.

#include <memory>

#include "fit/fit_progress.h"
#include "shell/message_window.h"
#include "tui/application.h"

namespace shell {

class WindowProgress : public qx::FitProgress {
 public:
  explicit WindowProgress(tui::Application& app) : app_(app) {}
  void PhaseStarted(int phase, std::int32_t pairs, int block_pairs) override;
  void BlockDone(int phase, const std::string& percent) override;
  void PhaseEnded(int phase) override;
  // Also looks at the keys typed so far: a Ctrl-C among them is the
  // request; every other event is kept, in order, for the event loop.
  bool TakeBreakRequest() override;

  // The window of the running phase, if it has one (for tests).
  const MessageWindow* window() const { return window_.get(); }

 private:
  tui::Application& app_;
  std::unique_ptr<MessageWindow> window_;
};

// "Phase 1 of 2" / "Phase 2 of 2".
std::string PhaseLine(int phase);

}  // namespace shell
