#include "shell/external.h"

#include <cstdio>

#include "tui/application.h"

namespace shell {

sys::RunResult RunExternal(const std::function<sys::RunResult()>& run, const std::string& banner) {
  tui::Suspension suspended(*tui::App());
  if (!banner.empty()) {
    std::fputs((banner + "\n").c_str(), stdout);
    std::fflush(stdout);
  }
  return run();
}

}  // namespace shell
