#include "shell/shell_app.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "fit/fit_results.h"
#include "numerics/fpu_guard.h"
#include "shell/change_guard.h"
#include "shell/commands.h"
#include "shell/data_window.h"
#include "shell/file_commands.h"
#include "shell/external.h"
#include "shell/fit_commands.h"
#include "shell/import_text.h"
#include "shell/printer_dialog.h"
#include "shell/reduce.h"
#include "sys/program_files.h"
#include "sys/safe_files.h"
#include "tui/file_dialog.h"
#include "tui/help.h"
#include "tui/message_box.h"

namespace shell {

namespace {

void Warning(const std::string& text) { tui::MessageBox(text, tui::mb::kWarning | tui::mb::kOk); }
void Error(const std::string& text) { tui::MessageBox(text, tui::mb::kError | tui::mb::kOk); }

// The divide check of start-up. The quotient is taken at run time (through
// volatile operands) so that a divider that gets it wrong is seen.
bool FlawedDivider() {
  volatile long double dividend = 4195835.0L, divisor = 3145727.0L;
  const long double quotient = dividend / divisor;
  return std::fabs(quotient - 1.3338204491L) > 1E-10L;
}

std::string CurrentDirectory() {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::current_path(ec);
  return ec ? std::string() : p.string();
}

}  // namespace

ShellApp::ShellApp(tui::Backend& backend, ShellState& state) : Application(backend), state_(state) {
  const tui::Point s = size();
  set_menu_bar(std::make_unique<tui::MenuBar>(tui::Rect{0, 0, s.x, 1}, ShellMenus()));
  set_status_line(std::make_unique<tui::StatusLine>(tui::Rect{0, s.y - 1, s.x, s.y}, ShellStatusItems(), Hint));
  help_ctx = kHcNone;
  state_.app = this;
  qx::ResetFpu();
  state_.session.FitsDone = false;
  state_.stream.reset();
  state_.window = nullptr;
  clock_ = &insert(std::make_unique<ClockView>(tui::Rect{s.x - 10, 0, s.x, 1}));
  memory_ = &insert(std::make_unique<MemoryView>(tui::Rect{s.x - 10, s.y - 1, s.x - 1, s.y}));
  if (!state_.program_dir.empty() && state_.program_dir.back() != '/') state_.program_dir += '/';
  state_.help_file_name = sys::ProgramFile(kHelpFileName, state_.program_dir);
  update_command_groups();
}

ShellApp::~ShellApp() {
  shut_down();
  state_.app = nullptr;
}

void ShellApp::start_up(const qx::CommandLine& command_line) {
  help_ctx = kHcNoConverter;
  if (const std::string problem = ConverterProblem(state_.program_dir); !problem.empty()) Warning(problem);
  help_ctx = kHcNone;
  state_.start_dir = CurrentDirectory();
  help_ctx = kHcFlawedDivider;
  if (FlawedDivider()) Warning("Flawed Pentium FPU detected");
  help_ctx = kHcNone;

  state_.view_mode = command_line.ViewMode;
  if (command_line.DataFileName.empty()) return;
  const bool loaded = OpenDataFile(state_, command_line.DataFileName);
  const bool fitted = loaded && PerformFitsCommand(state_);
  if (command_line.FitNumber != -1) {
    // The program was asked for one graph: it ends when the graph is left,
    // and also when there is no graph to show.
    if (fitted) {
      if (state_.session.FitResults[static_cast<std::size_t>(command_line.FitNumber)].Available == 1) {
        ShowGraphOf(state_, qx::FitOf(command_line.FitNumber));
      } else {
        Error("Fit is unavailable");
      }
    }
    put_event(tui::Event::Command(kCmdQuit));
  } else if (fitted) {
    SelectFitLoop(state_);
  }
}

void ShellApp::shut_down() {
  if (shut_down_) return;
  shut_down_ = true;
  state_.stream.reset();
  DropUndoCopy(state_);
  if (!state_.start_dir.empty()) {
    std::error_code ec;
    std::filesystem::current_path(state_.start_dir, ec);
    if (ec) Error("Could not change to initial directory");
    // Only a regular file of our own: a link or another user's file of that
    // name in a shared directory is none of ours to remove.
    sys::RemoveOwnRegularFile((std::filesystem::path(state_.start_dir) / kWorkFileName).string());
    sys::RemoveOwnRegularFile((std::filesystem::path(state_.start_dir) / kFormatFileName).string());
  }
}

void ShellApp::update_command_groups() {
  for (int c : kFitsCommands) enable_command(c, state_.session.FitsDone);
  for (int c : kFileCommands) enable_command(c, !state_.DataFileName.empty());
}

void ShellApp::idle() {
  Application::idle();
  clock_->update();
  memory_->update();
  update_command_groups();
}

void ShellApp::get_event(tui::Event& e) {
  // The menus follow the data before each event, not only in the idle pass:
  // a key typed ahead of the first idle pass (Ins at once after start-up
  // loaded a file) finds its command enabled.
  update_command_groups();
  Application::get_event(e);
  // Only the left button counts anywhere in the shell.
  if (e.type == tui::EventType::MouseDown && e.buttons != tui::kLeftButton) e.clear();
  if (e.is_command(kCmdHelp) && !state_.help_in_use) {
    open_help();
    e.clear();
  }
}

void ShellApp::open_help() {
  state_.help_in_use = true;
  // Nothing in front to explain (an empty desktop, or Help ▸ Help once its
  // menu has closed): the overview, which leads everywhere else.
  int context = current_help_context();
  if (context == kHcNone) context = kHcHelp;
  if (auto file = tui::HelpFile::Load(state_.help_file_name)) {
    tui::HelpWindow window(*file, context);
    exec_view(window);
  } else {
    Error("Could not open help file " + state_.help_file_name + ": " + std::strerror(errno) + ".");
  }
  state_.help_in_use = false;
}

void ShellApp::dos_shell() {
  sys::RunResult result;
  if (state_.services.run_interpreter) {
    result = RunExternal(*this, state_.services.run_interpreter, kDosShellBanner);
  } else {
    result.error = "no command interpreter";
  }
  if (!result.Started() || result.code != 0) tui::MessageBox("Command line error", tui::mb::kInformation | tui::mb::kOk);
}

void ShellApp::handle_event(tui::Event& e) {
  if (e.type == tui::EventType::Command) {
    switch (e.command) {
      case kCmdCreate: CreateCommand(state_); break;
      case kCmdLoad: LoadCommand(state_); break;
      case kCmdLoadAndFit: LoadAndFitCommand(state_); break;
      case kCmdChangeDir: {
        tui::ChangeDirDialog dialog(102);
        exec_view(dialog);
        break;
      }
      case kCmdViewText: ViewTextCommand(state_); break;
      case kCmdClearDesktop: CloseDataFile(state_); break;
      case kCmdDosShell:
        dos_shell();
        e.clear();
        break;
      case kCmdSetPrinter: SelectPrinter(state_); break;
      case kCmdReduce: ReduceCommand(state_); break;
      case kCmdUndo: UndoCommand(state_); break;
      case kCmdReloadData:
        // A copy: loading clears the name it is given first.
        if (const std::string name = state_.DataFileName; !name.empty()) OpenDataFile(state_, name);
        break;
      case kCmdImportText: ImportTextCommand(state_); break;
      case kCmdOutputText: OutputTextCommand(state_); break;
      case kCmdPerformFits: PerformFitsCommand(state_); break;
      case kCmdViewFits: SelectFitLoop(state_); break;
      case kCmdBestCorrelation: ShowRanking(state_, qx::RankingMode::kCorrelation); break;
      case kCmdBestStdErr: ShowRanking(state_, qx::RankingMode::kStandardError); break;
      case kCmdBestAicc: ShowRanking(state_, qx::RankingMode::kAicc); break;
      case kCmdViewFit:
        if (const int* fit = e.info_as<int>()) ShowGraphOf(state_, qx::FitOf(*fit));
        e.clear();
        break;
      default: break;
    }
  }
  const bool command = e.type == tui::EventType::Command;
  if (e.type != tui::EventType::Nothing) Application::handle_event(e);
  // A command that changed the data shows in the menus at once.
  if (command) update_command_groups();
}

}  // namespace shell
