#include "shell/shell.h"

#include <cstdio>
#include <stdexcept>

#include "shell/shell_app.h"
#include "sys/fatal_signals.h"
#include "sys/program_dir.h"
#include "sys/replace_file.h"
#include "sys/run_program.h"
#include "sys/terminal_keys.h"
#include "tui/ncurses_backend.h"

namespace shell {

namespace {

// Every analysis key of the viewer (C, D, V, M, P, E); the settings files
// are those beside the program.
graph::ViewerOptions ShellViewerOptions() {
  graph::ViewerOptions options;
  options.hooks = graph::DefaultViewerHooks();
  return options;
}

ShellServices RealServices(graph::GraphicsSystem& graphics, const ShellSettings& settings, tui::Application& app) {
  ShellServices services;
  services.replace_file = sys::ReplaceFile;
  services.run_interpreter = [settings] {
    return sys::RunCommandInterpreter(settings.interpreter, settings.search_path);
  };
  services.show_graph = [&graphics, &app](qx::FitSession& session, qx::FitId fit,
                                          const std::string& data_file) -> std::string {
    // No display: say so without giving the terminal away first.
    if (const base::Result<gfx::Screen*> opened = graphics.OpenScreen(); !opened)
      return opened.error().empty() ? "No display for the graph" : opened.error();
    graph::ViewerResult result;
    {
      tui::Suspension suspended(app);
      // The terminal is not left blank: it says where the program is.
      std::printf("\nThe graph of fit %d is open in its window; Esc there returns to the shell.\n",
                  static_cast<int>(fit));
      std::fflush(stdout);
      // Keys typed here meanwhile are answered here and then forgotten:
      // none of them may act on the shell once it is back.
      sys::TerminalKeyDrain drain([] {
        std::fputs("Keys typed here are ignored while the graph is open; Esc in its window returns.\n", stdout);
        std::fflush(stdout);
      });
      result = graph::ShowGraph(graphics, session, fit, data_file, ShellViewerOptions());
    }
    return result.ok() ? std::string() : result.message;
  };
  return services;
}

}  // namespace

int RunShell(const qx::CommandLine& command_line, graph::GraphicsSystem& graphics, const ShellSettings& settings) {
  std::unique_ptr<tui::NcursesBackend> backend;
  try {
    backend = std::make_unique<tui::NcursesBackend>();
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "qx515: %s\n", e.what());
    return 1;
  }
  // A closed terminal or a kill ends the program with the terminal given
  // back and no half-written work file left.
  sys::InstallFatalSignalHandlers();
  ShellState state;
  state.program_dir = sys::ProgramDir();
  state.home_dir = settings.home;
  {
    ShellApp app(*backend, state);
    state.services = RealServices(graphics, settings, app);
    app.start_up(command_line);
    app.run();
    app.shut_down();
  }
  return 0;
}

}  // namespace shell
