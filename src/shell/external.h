#pragma once
// Running an outside program on the terminal: the shell's screen is handed
// back to the terminal while it runs and repainted afterwards. Used by Dos
// Shell and by Import Text.

#include <functional>
#include <string>

#include "sys/run_program.h"
#include "tui/application.h"

namespace shell {

// Suspends the shell's screen, writes `banner` (when not empty) as a line on
// the terminal, calls `run` and resumes. Returns what `run` returned.
sys::RunResult RunExternal(tui::Application& app, const std::function<sys::RunResult()>& run,
                           const std::string& banner = {});

// What the Dos Shell command writes before the command interpreter starts.
inline constexpr const char* kDosShellBanner = "Type EXIT to return...";

}  // namespace shell
