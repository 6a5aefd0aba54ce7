#pragma once
// Running an outside program on the terminal: the shell's screen is handed
// back to the terminal while it runs and repainted afterwards. Used by Dos
// Shell and by Import Text.

#include <functional>

#include "sys/run_program.h"

namespace shell {

// Suspends the shell's screen, writes "Type EXIT to return..." on the
// terminal, calls `run` and resumes. Returns what `run` returned.
sys::RunResult RunExternal(const std::function<sys::RunResult()>& run);

}  // namespace shell
