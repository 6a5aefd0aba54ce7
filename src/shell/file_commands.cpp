/*
 * Implements the file commands over one loaded data file, held in the shell state as a name, a
 * DataStream and a DataWindow. Opening builds the new stream before CloseDataFile tears down the
 * old one, so a failed open changes nothing. Create closes the old file first. Fitting reopens the
 * stream by name and leaves its verdict in session.FitsDone. The text copy reads the data file by
 * name, one record at a time.
 */
#include "shell/file_commands.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "data/data_file.h"
#include "fit/fit_results.h"
#include "fit/fitting_run.h"
#include "shell/change_guard.h"
#include "shell/commands.h"
#include "shell/data_window.h"
#include "shell/fit_commands.h"
#include "shell/file_names.h"
#include "shell/fit_progress_window.h"
#include "shell/import_text.h"
#include "shell/pair_text.h"
#include "shell/text_viewer.h"
#include "sys/fd_io.h"
#include "sys/safe_files.h"
#include "tui/application.h"
#include "tui/break_request.h"
#include "tui/file_dialog.h"
#include "tui/message_box.h"

namespace shell {

namespace {

void Error(const std::string& text) { tui::MessageBox(text, tui::mb::kError | tui::mb::kOk); }
void Information(const std::string& text) { tui::MessageBox(text, tui::mb::kInformation | tui::mb::kOk); }

tui::Rect WholeDesktop(const tui::Application& app) {
  const tui::Desktop& desktop = app.desktop();
  return {0, 0, desktop.size().x, desktop.size().y};
}

// The desktop takes ownership of the window. state.window only points at it, and CloseDataFile
// removes it through that pointer.
void ShowDataWindow(ShellState& state) {
  auto window = std::make_unique<DataWindow>(WholeDesktop(*state.app), state);
  state.window = &state.app->desktop().insert(std::move(window));
  state.window->focus();
}

bool FileExists(const std::string& name) {
  std::error_code ec;
  return std::filesystem::exists(name, ec);
}

// The full name: the file stays the same one after Change Dir.
std::string FullName(const std::string& name) {
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(name, ec);
  // When the path cannot be made absolute, the name is kept as given.
  return ec ? name : full.lexically_normal().string();
}

}  // namespace

void CloseDataFile(ShellState& state) {
  // Resets everything tied to the loaded file, so afterwards no window, stream, undo copy, fit
  // result or name remains.
  if (state.window) state.app->desktop().remove(*state.window);
  state.window = nullptr;
  state.stream.reset();
  DropUndoCopy(state);
  state.session.FitsDone = false;
  state.DataFileName.clear();
}

bool OpenDataFile(ShellState& state, const std::string& name) {
  // The file is opened before the loaded one is closed: a file that cannot
  // be loaded leaves the loaded one as it was.
  const std::string full = FullName(name);
  base::Result<std::unique_ptr<DataStream>> opened = DataStream::Open(full);
  if (!opened) {
    Error("Unable to open file " + full + ": " + opened.error());
    return false;
  }
  std::unique_ptr<DataStream> stream = std::move(opened).value();
  // Only a size of exactly 0 is refused. Returning here destroys the new stream, and the file
  // loaded before stays as it was.
  if (stream->size() == 0) {
    Error("Empty file " + full);
    return false;
  }
  state.session.FitsDone = false;
  CloseDataFile(state);
  state.DataFileName = full;
  state.stream = std::move(stream);
  ShowDataWindow(state);
  return true;
}

void CreateCommand(ShellState& state) {
  tui::FileDialog dialog("*.DAT", "Create a Data File", "File ~N~ame", 0);
  dialog.set_home(state.home_dir);
  if (state.app->exec_view(dialog) != tui::cmd::Ok) return;
  const std::string name = dialog.file_name();
  // Enter alone must not empty a file: Cancel is the default answer.
  if (FileExists(name) &&
      tui::MessageBox("File " + name + " exists, overwrite?",
                      tui::mb::kWarning | tui::mb::kOk | tui::mb::kCancel | tui::mb::kDefaultCancel) != tui::cmd::Ok)
    return;
  // A name that differs only in case from an existing file needs its own confirmation.
  if (!ConfirmNewSpelling(name)) return;
  state.session.FitsDone = false;
  // The old file is closed before creating, so a failed create leaves no file loaded rather than
  // the old one.
  CloseDataFile(state);
  base::Result<std::unique_ptr<DataStream>> created = DataStream::Create(name);
  if (!created) {
    Error("Unable to create file " + name + ": " + created.error());
    return;
  }
  state.stream = std::move(created).value();
  state.DataFileName = name;
  ShowDataWindow(state);
  // The new, empty file gets the Add Loop command sent to its window straight away.
  tui::Message(state.window, tui::Event::Command(kCmdAddLoop));
}

void LoadCommand(ShellState& state) {
  tui::FileDialog dialog("*.DAT", "Load a Data File", "File ~N~ame", 100);
  dialog.set_home(state.home_dir);
  if (state.app->exec_view(dialog) != tui::cmd::Ok) return;
  // Loaded as pairs, a text file would give numbers that mean nothing.
  if (const std::optional<std::string> format = PlainTextFormat(dialog.file_name())) {
    const int answer = tui::MessageBox("This is a text file, not a data file. Import it as text?",
                                       tui::mb::kConfirmation | tui::mb::kYes | tui::mb::kNo | tui::mb::kCancel);
    // Yes imports the file and stops, and Cancel stops. Only No goes on to load the file as pairs.
    if (answer == tui::cmd::Yes) ImportTextFile(state, dialog.file_name(), *format);
    if (answer != tui::cmd::No) return;
  }
  OpenDataFile(state, dialog.file_name());
}

void LoadAndFitCommand(ShellState& state) {
  const std::string before = state.DataFileName;
  LoadCommand(state);
  // Fits run only when a different file became loaded. A failed or cancelled load, or loading the
  // same name again, leaves DataFileName as it was.
  if (state.DataFileName.empty() || state.DataFileName == before) return;
  if (PerformFitsCommand(state)) SelectFitLoop(state);
}

bool PerformFitsCommand(ShellState& state) {
  if (!state.stream) return false;
  // Each record is 20 bytes, so 60 bytes is three pairs.
  if (state.stream->size() < 60) {
    Error("Need at least 3 data pairs to perform fits");
    return false;
  }
  // Reopened so that the run reads by name exactly what the stream wrote.
  const std::string name = state.stream->name();
  state.stream.reset();
  base::Result<std::unique_ptr<DataStream>> opened = DataStream::Open(state.DataFileName);
  if (!opened) {
    Error("Unable to open file " + state.DataFileName + ": " + opened.error());
    // With no stream, nothing may stay loaded, so the name and the window are dropped too.
    CloseDataFile(state);
    return false;
  }
  state.stream = std::move(opened).value();
  // A Ctrl-C typed before the run asked to stop nothing that runs now.
  tui::TakeBreakRequest();
  WindowProgress progress(*state.app, state.services.after_fit_block);
  try {
    // Only DataFileError is caught here; the run's own result is left in session.FitsDone.
    qx::PerformFits(state.session, state.DataFileName, progress);
  } catch (const qx::DataFileError& e) {
    state.session.FitsDone = false;
    Error(e.what());
    return false;
  }
  // Constant X or Y data overrides a completed run. Both messages can appear, and the run is then
  // reported as aborted.
  if (state.session.XDataConstant()) {
    Error("X data is constant");
    state.session.FitsDone = false;
  }
  if (state.session.YDataConstant()) {
    Error("Y data is constant");
    state.session.FitsDone = false;
  }
  if (state.session.FitsDone) {
    // In view mode a completed run shows no message; an aborted run shows its message in either
    // mode.
    if (!state.view_mode) Information("          Fits Complete");
  } else {
    Information("          Fits Aborted");
  }
  return state.session.FitsDone;
}

std::string TextCopyName(const std::string& data_file) {
  std::filesystem::path p(data_file);
  // For example, /data/RUN1.DAT gives /data/RUN1.OUT, unless a file there already spells that
  // extension in another case.
  return SpellingOf((p.parent_path() / p.stem()).string(), ".OUT");
}

std::string WriteTextCopy(const std::string& data_file, const std::string& text_file) {
  const base::Result<base::UniqueFd> opened = sys::OpenRegularFile(data_file, O_RDONLY);
  if (!opened) return "cannot read " + opened.error();
  const int in = opened->get();
  // Created new: an old copy of our own is replaced, a link or another
  // user's file in its place is refused.
  base::Result<base::UniqueFd> created = sys::CreateNewFile(text_file, 0666, true);
  if (!created) return "cannot create " + created.error();
  base::UniqueFd& out = *created;
  std::string error;
  std::string lines;
  qx::DataPair pair;
  for (std::int64_t index = 0;; ++index) {
    // Records are read by index until one is not read whole. Only a failed read is an error; any
    // other stop just ends the copy.
    const qx::RecordRead read = qx::ReadRecordAt(in, index, pair);
    if (read == qx::RecordRead::Failed) error = "cannot read " + data_file + ": " + std::strerror(errno);
    if (read != qx::RecordRead::Read) break;
    lines += TextCopyLine(pair);
    // Lines are written in batches of at least 64 KiB, which keeps the number of writes low and
    // bounds the memory used.
    if (lines.size() >= 65536) {
      if (!sys::WriteAll(out.get(), lines.data(), lines.size())) {
        error = "cannot write " + text_file + ": " + std::strerror(errno);
        break;
      }
      lines.clear();
    }
  }
  // The remainder is written only when nothing has failed yet.
  if (error.empty() && !sys::WriteAll(out.get(), lines.data(), lines.size()))
    error = "cannot write " + text_file + ": " + std::strerror(errno);
  // A close can report a write error of its own. It only fills an empty message, so the first
  // reason is the one kept.
  if (!out.Close() && error.empty()) error = "cannot write " + text_file + ": " + std::strerror(errno);
  return error;
}

void OutputTextCommand(ShellState& state) {
  if (state.DataFileName.empty()) return;
  // The copy reads the file by name, so the stream's data is handed to the system first.
  if (state.stream) state.stream->flush();
  const std::string text_file = TextCopyName(state.DataFileName);
  const std::string failure = WriteTextCopy(state.DataFileName, text_file);
  if (!failure.empty()) {
    Error("Could not write the text copy: " + failure);
    return;
  }
  Information("TextFile " + std::filesystem::path(text_file).stem().string() + ".OUT written");
}

void ViewTextCommand(const ShellState& state) {
  tui::FileDialog dialog("*.*", "View a Text File", "File ~N~ame", 100);
  dialog.set_home(state.home_dir);
  if (state.app->exec_view(dialog) != tui::cmd::Ok || dialog.file_name().empty()) return;
  const std::string name = dialog.file_name();
  std::string error;
  bool cut = false;
  auto lines = ReadTextLines(name, &error, &cut);
  // The reason names the file already.
  if (!lines) Error("Cannot open file " + error + ".");
  if (cut)
    Information("Only the first " + std::to_string(lines->size()) + " lines are shown: the viewer reads at most " +
                std::to_string(kMaxTextLines) + " lines and " + std::to_string(kMaxTextBytes >> 20) + " MB.");
  // The viewer opens even after a failed read, then with no lines, and it runs modally.
  TextViewerWindow window(WholeDesktop(*state.app), name, lines ? std::move(*lines) : std::vector<std::string>{});
  state.app->exec_view(window);
}

}  // namespace shell
