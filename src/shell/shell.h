#pragma once
// The windowed shell as the program's main sees it.

#include <optional>
#include <string>

#include "batch/command_line.h"
#include "graph/graph_viewer.h"

namespace shell {

// What the program takes from its environment for the shell.
struct ShellSettings {
  std::string interpreter;          // DOS Shell runs it (sys::CommandInterpreter)
  std::string search_path;          // $PATH, where a bare interpreter name is looked for
  std::optional<std::string> home;  // $HOME: what "~" means in a file name
};

// Runs the shell on the terminal: start-up (warnings, the data file named on
// the command line, with /VIEW its graph), the event loop until Exit, and
// shut-down. Returns the program's exit code; 1 when there is no terminal.
int RunShell(const qx::CommandLine& command_line, graph::GraphicsSystem& graphics, const ShellSettings& settings);

}  // namespace shell
