#include "shell/external.h"

#include <cstdio>

#include "tui/application.h"

namespace shell {

sys::RunResult RunExternal(const std::function<sys::RunResult()>& run) {
  tui::Suspension suspended(*tui::App());
  std::fputs("Type EXIT to return...\n", stdout);
  std::fflush(stdout);
  return run();
}

}  // namespace shell
