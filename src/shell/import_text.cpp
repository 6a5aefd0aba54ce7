#include "shell/import_text.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "batch/text_input.h"
#include "fit/fit_results.h"
#include "shell/commands.h"
#include "shell/external.h"
#include "shell/file_commands.h"
#include "shell/file_names.h"
#include "sys/fd_io.h"
#include "sys/safe_files.h"
#include "tui/application.h"
#include "tui/file_dialog.h"
#include "tui/message_box.h"

namespace shell {

namespace {

namespace fs = std::filesystem;

void Error(const std::string& text) { tui::MessageBox(text, tui::mb::kError | tui::mb::kOk); }

bool Exists(const std::string& name) {
  std::error_code ec;
  return fs::exists(name, ec);
}

// Two names of one file: the same path, or (both existing) the same file
// reached another way.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (fs::absolute(a, ec).lexically_normal() == fs::absolute(b, ec).lexically_normal()) return true;
  return fs::equivalent(a, b, ec) && !ec;
}

// Asks for the data file's name; nullopt when the user gave up. An existing
// data file of the text's name counts whatever the case of its extension.
std::optional<std::string> ChooseOutputName(const ShellState& state, std::string proposed) {
  const fs::path base = fs::path(proposed).replace_extension();
  if (const auto existing = tui::FindWithExtension(base, fs::path(proposed).extension().string()))
    proposed = existing->string();
  if (!Exists(proposed)) return ConfirmNewSpelling(proposed) ? std::optional(proposed) : std::nullopt;
  const int answer = tui::MessageBox("File " + proposed + " exists, overwrite?",
                                     tui::mb::kInformation | tui::mb::kYes | tui::mb::kNo | tui::mb::kCancel);
  if (answer == tui::cmd::Yes) return proposed;
  if (answer != tui::cmd::No) return std::nullopt;
  tui::FileDialog dialog("*.DAT", "Converted File Name", "File ~N~ame", 100);
  dialog.set_home(state.home_dir);
  dialog.set_name(proposed);
  if (state.app->exec_view(dialog) != tui::cmd::Ok || dialog.file_name().empty()) return std::nullopt;
  if (!ConfirmNewSpelling(dialog.file_name())) return std::nullopt;
  return dialog.file_name();
}

// The format string, or nullopt after Cancel. F1 in the dialog explains
// the format strings.
std::optional<std::string> AskFormatString(tui::Application& app, const std::string& proposal) {
  app.help_ctx = kHcImportText;
  FormatDialog dialog;
  if (!proposal.empty()) dialog.set_text(proposal);
  const int result = app.exec_view(dialog);
  app.help_ctx = kHcNone;
  if (result == tui::cmd::Cancel) return std::nullopt;
  return dialog.text();
}

// A private file for what the converter writes to standard error; "" when
// none can be made (the converter's remarks then go to the terminal).
std::string MakeReportFile() {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "qx515-convert-XXXXXX").string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return {};
  ::close(fd);
  return pattern;
}

// The converter's first remark, without its program name, and with the
// text file named by its name alone (the user has just chosen it).
std::string FirstRemark(const std::string& report_file, const std::string& text_name) {
  std::ifstream in(report_file);
  std::string line;
  std::getline(in, line);
  const std::string program = std::string(kConverterName) + ": ";
  if (line.starts_with(program)) line.erase(0, program.size());
  const std::string short_name = fs::path(text_name).filename().string();
  for (std::size_t at = 0; !text_name.empty() && (at = line.find(text_name, at)) != std::string::npos;
       at += short_name.size())
    line.replace(at, text_name.size(), short_name);
  return line;
}

void RunConverter(const ShellState& state, const std::string& text_name, const std::string& out_name) {
  const std::string report = MakeReportFile();
  sys::RunOptions options;
  options.stderr_file = report;
  options.interactive = true;  // Ctrl-C stops the conversion, not the shell
  const sys::RunResult result = RunExternal(*state.app, [&] {
    return sys::RunProgram(state.program_dir + kConverterName, {text_name, out_name}, options);
  });
  if (!result.Started()) {
    Error("Could not start " + std::string(kConverterName) + ": " + result.error);
  } else if (const std::string message = ConverterMessage(result.code); !message.empty()) {
    const std::string remark = report.empty() ? std::string() : FirstRemark(report, text_name);
    Error(remark.empty() ? message : message + "\n" + remark);
  }
  if (!report.empty()) std::remove(report.c_str());
}

}  // namespace

FormatDialog::FormatDialog()
    : Dialog(tui::Point{40, 9}, "Import Text File"),
      prompt_(tui::Rect{3, 2, 38, 3}, "Enter format string"),
      input_(tui::Rect{2, 4, 37, 5}, kMaxFormat),
      ok_(tui::Rect{5, 6, 15, 8}, "~O~K", tui::cmd::Ok, true),
      cancel_(tui::Rect{18, 6, 28, 8}, "Cancel", tui::cmd::Cancel) {
  insert(prompt_);
  insert(input_);
  insert(ok_);
  insert(cancel_);
  help_ctx = kHcNone;
  input_.focus();
}

std::optional<std::string> PlainTextFormat(const std::string& path) {
  // Only a regular file is looked into: a FIFO or a device could block.
  const base::Result<base::UniqueFd> opened = sys::OpenRegularFile(path, O_RDONLY);
  if (!opened) return std::nullopt;
  char buf[4096];
  const std::optional<std::size_t> got = sys::PreadFull(opened->get(), buf, sizeof buf, 0);
  if (!got) return std::nullopt;
  const std::string head(buf, *got);
  bool digit = false;
  for (char ch : head) {
    const auto b = static_cast<unsigned char>(ch);
    // Pairs of extended reals are full of zero and control bytes.
    if (b < 0x20 && b != '\t' && b != '\n' && b != '\r') return std::nullopt;
    if (b == 0x7F) return std::nullopt;
    digit = digit || std::isdigit(b);
  }
  if (!digit) return std::nullopt;
  std::vector<std::string> lines;
  std::string line;
  std::istringstream text(head);
  while (std::getline(text, line)) lines.push_back(line);
  // The last line may be cut off in the middle of a number.
  if (lines.size() > 1 && head.size() == sizeof buf) lines.pop_back();
  return qx::DetectTextFormat(lines);
}

std::string ImportOutputName(const std::string& text_name) {
  const fs::path p(text_name);
  return (p.parent_path() / p.stem()).string() + ".DAT";
}

std::string ConverterProblem(const std::string& program_dir) {
  const std::string path = program_dir + kConverterName;
  if (::access(path.c_str(), X_OK) == 0) return {};
  const int error = errno;
  if (error == ENOENT) return std::string(kConverterName) + " not found in " + program_dir;
  return "Cannot run " + path + ": " + std::strerror(error);
}

std::string ConverterMessage(int exit_code) {
  switch (exit_code) {
    case 1: return "Internal Error";
    case 2: return "Could not open text file";
    case 3: return "Could not open output file";
    case 4: return "Format string read error";
    case 5: return "Conversion error";
    default: return {};
  }
}

std::string WriteFormatFile(const std::string& format) {
  // A fixed name in the current directory: never written through a link or
  // FIFO someone else left there.
  base::Result<base::UniqueFd> created = sys::CreateNewFile(kFormatFileName, 0666, true);
  if (!created) return created.error();
  base::UniqueFd& fd = *created;
  std::string error;
  const std::string line = format + "\r\n";
  if (!sys::WriteAll(fd.get(), line.data(), line.size()))
    error = std::string(kFormatFileName) + ": " + std::strerror(errno);
  if (!fd.Close() && error.empty()) error = std::string(kFormatFileName) + ": " + std::strerror(errno);
  return error;
}

void ImportTextCommand(ShellState& state) {
  if (const std::string problem = ConverterProblem(state.program_dir); !problem.empty()) {
    Error(problem);
    return;
  }
  tui::FileDialog text_dialog("*.*", "Import a Text File", "File ~N~ame", 100);
  text_dialog.set_home(state.home_dir);
  if (state.app->exec_view(text_dialog) != tui::cmd::Ok || text_dialog.file_name().empty()) return;
  ImportTextFile(state, text_dialog.file_name(), "");
}

void ImportTextFile(ShellState& state, const std::string& text_name, const std::string& proposal) {
  if (::access((state.program_dir + kConverterName).c_str(), X_OK) != 0) {
    Error("CONVERT.EXE not found!");
    return;
  }
  const std::optional<std::string> out_name = ChooseOutputName(state, ImportOutputName(text_name));
  if (!out_name) return;
  if (!state.DataFileName.empty() && SameFile(*out_name, state.DataFileName)) {
    Error("That would overwrite current file");
    return;
  }
  // Importing a file named *.DAT would put the data in place of the text.
  if (SameFile(*out_name, text_name)) {
    Error("That would overwrite the text file");
    return;
  }
  const std::optional<std::string> format = AskFormatString(*state.app, proposal);
  if (!format) return;
  // From here on the loaded file is closed, before anything is written.
  state.session.FitsDone = false;
  CloseDataFile(state);
  if (const std::string failure = WriteFormatFile(*format); !failure.empty()) {
    Error("Could not write the format file: " + failure);
    return;
  }
  RunConverter(state, text_name, *out_name);
  OpenDataFile(state, *out_name);
}

}  // namespace shell
