#pragma once
// The state the shell's commands share, one instance for the whole run, and
// the outside services they use (replaceable, so that tests can make a
// rename fail or stand in for the graph window).
//
// The session holds the fits of the loaded data (fit/fit_session.h): its
// FitsDone is cleared by every command that loads, creates, closes or
// changes data.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/result.h"
#include "fit/fit_catalog.h"
#include "fit/fit_session.h"
#include "shell/data_stream.h"
#include "sys/printer_config.h"
#include "sys/run_program.h"

namespace tui {
class Application;
}

namespace shell {

class DataWindow;
class WorkFile;

// The work file of Delete Pair and Reduce: in the current directory.
inline constexpr const char* kWorkFileName = "qx5$$.qxd";
// The format file of Import Text: in the current directory.
inline constexpr const char* kFormatFileName = "$FORMAT$.QX";
inline constexpr const char* kHelpFileName = "qx515hlp.hlp";
// The text converter of Import Text, in the program's directory.
inline constexpr const char* kConverterName = "qx515-convert";

struct ShellServices {
  // Puts the finished `source` in the place of `target`; a failure says
  // why (target unchanged). Default: sys::ReplaceFile.
  std::function<base::Result<>(const std::string& source, const std::string& target)> replace_file;
  // Shows the graph of a fit of the data file; "" when the user left it
  // normally, else one line to show as an error. Default: no graph window.
  std::function<std::string(qx::FitSession& session, qx::FitId fit, const std::string& data_file)> show_graph;
  // Runs the command interpreter on the terminal. Default: sys::RunCommandInterpreter.
  std::function<sys::RunResult()> run_interpreter;
  // Runs after every block of a fitting run; empty in the program (tests
  // stand in for a Ctrl-C typed during the run here).
  std::function<void()> after_fit_block;
};

struct ShellState {
  tui::Application* app = nullptr;     // the shell running on this state (set by ShellApp)
  qx::FitSession session;              // the fits of the data, when FitsDone
  std::string DataFileName;            // empty: no data file loaded
  std::unique_ptr<DataStream> stream;  // open exactly while a file is loaded
  DataWindow* window = nullptr;        // owned by the desktop
  std::string program_dir;             // with a trailing '/'
  std::optional<std::string> home_dir; // what "~" means in a file name ($HOME)
  std::string start_dir;
  std::string help_file_name;
  bool help_in_use = false;
  bool view_mode = false;              // the program was started on a graph
  sys::PrinterConfig printer;          // the last printer choice read or made
  ShellServices services;
  // The data as it was before the last Delete, Change or Reduce of the file
  // named undo_of (see change_guard.h); null when there is nothing to undo.
  std::shared_ptr<WorkFile> undo;
  std::string undo_of;
};

}  // namespace shell
