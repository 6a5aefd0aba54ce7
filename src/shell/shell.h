#pragma once
// The windowed shell as the program's main sees it.

#include "batch/command_line.h"
#include "graph/graph_viewer.h"

namespace shell {

// Runs the shell on the terminal: start-up (warnings, the data file named on
// the command line, with /VIEW its graph), the event loop until Exit, and
// shut-down. Returns the program's exit code; 1 when there is no terminal.
int RunShell(const qx::CommandLine& command_line, graph::GraphicsSystem& graphics);

}  // namespace shell
