/*
 * Hands the terminal to an outside program. The Suspension object restores the shell's screen when
 * this function returns, after `run` has finished.
 */
#include "shell/external.h"

#include <cstdio>

namespace shell {

sys::RunResult RunExternal(tui::Application& app, const std::function<sys::RunResult()>& run,
                           const std::string& banner) {
  tui::Suspension suspended(app);
  if (!banner.empty()) {
    std::fputs((banner + "\n").c_str(), stdout);
    std::fflush(stdout);
  }
  return run();
}

}  // namespace shell
