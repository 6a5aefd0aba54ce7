// qx515: the windowed shell, or with a fit number a batch summary on
// standard output.
//
// Start-up order: the thread count of the fitting runs is read from
// QX515_THREADS (a value that is no count ends the program), the rest of the
// environment is read (app/environment.h), the graphics
// are prepared once (a font that cannot be read ends the program), the
// command line is read, the title picture is shown unless a summary or a
// graph was asked for, a batch run ends the program, and otherwise the shell
// takes over. A key script that has run out while the program still waits
// for keys ends it with exit status 3.

#include <csignal>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/environment.h"
#include "app/thread_setting.h"
#include "batch/batch_run.h"
#include "batch/command_line.h"
#include "batch/console.h"
#include "batch/text_input.h"
#include "fit/fitting_run.h"
#include "gfx/backend.h"
#include "gfx/font_error.h"
#include "graph/figure_batch.h"
#include "graph/graph_viewer.h"
#include "shell/shell.h"
#include "sys/terminal_keys.h"

// Fontconfig, under cairo's text in the figures, keeps its caches until the
// process ends by design; a sanitizer build's leak check must not count them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
// Nor may the report of what it left out add lines to the program's errors.
extern "C" const char* __asan_default_options() { return "print_suppressions=0"; }

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);

  const char* threads_text = std::getenv("QX515_THREADS");
  const std::optional<int> threads = qx::FitThreadsSetting(threads_text, qx::UsableCores());
  if (!threads) {
    std::cerr << "qx515: QX515_THREADS must be a whole number of 1 or more, not \"" << threads_text << "\"\n";
    return 1;
  }
  qx::SetFitRunThreads(*threads);
  const qx::ProgramEnvironment environment = qx::ReadProgramEnvironment();

  qx::Console console;

  std::unique_ptr<graph::GraphicsSystem> graphics;
  try {
    graphics = std::make_unique<graph::GraphicsSystem>(gfx::FontPaths{}, environment.graphics);
  } catch (const gfx::FontError& e) {
    console.WriteLine(std::string("ERROR REGISTERING FONT:") + e.what());
    return 1;
  }

  qx::CommandLine command_line;
  if (!args.empty()) {
    const std::optional<qx::CommandLine> parsed = qx::ParseCommandLine(args);
    if (!parsed) {
      console.Write(qx::UsageText());
      return 0;
    }
    command_line = *parsed;
  }
  if (!command_line.Error.empty()) {
    // The message may quote a file name: never raw control characters.
    std::cerr << "qx515: " << qx::EscapeControls(command_line.Error) << "\n";
    return 1;
  }

  // A text file is fitted through a data file of its numbers, kept until
  // the program ends.
  qx::TextInput text_input;
  if (command_line.TextInput) {
    const std::string error = text_input.Convert(command_line, console, environment.temp_dir);
    if (!error.empty()) {
      std::cerr << "qx515: " << error << "\n";
      return 1;
    }
  }

  try {
    // Without a display there is no title picture; the program goes on. The
    // picture has a window of its own: the terminal says so, and a key in
    // either place, or a few seconds, end it.
    if (!command_line.BatchMode && !command_line.ViewMode) {
      sys::TerminalKeyWatch terminal_keys;
      graph::TitleWait wait{std::chrono::seconds(4), [&] { return terminal_keys.KeyTyped(); }};
      graph::ShowTitleScreen(*graphics, wait, [&] {
        console.WriteLine("Varnoquil: the title picture is open in its window; a key there or here goes on.");
      });
    }

    if (command_line.BatchMode) {
      const qx::FigureWriter figures = [&graphics](qx::FitSession& session, const qx::CommandLine& cl) {
        return graph::WriteBatchPictures(graphics->fonts(), session, qx::FitOf(cl.FitNumber), cl.DataFileName,
                                         {cl.PngFile, cl.SvgFile, cl.PdfFile});
      };
      // A closed pipe is a write error the run reports, with status 1.
      std::signal(SIGPIPE, SIG_IGN);
      return qx::RunBatch(command_line, console, std::cout, figures);
    }
    return shell::RunShell(command_line, *graphics, environment.shell);
  } catch (const gfx::KeyScriptEnded& e) {
    std::cerr << "qx515: " << e.what() << "\n";
    return 3;
  }
}
