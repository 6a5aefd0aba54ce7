#pragma once
// Import Text: a text file of numbers becomes a data file through the
// converter qx515-convert (beside the program), and is then loaded.
//
// The converter is started directly, without a shell in between, with the
// text file's and the data file's names as its two arguments; it reads the
// format string from "$FORMAT$.QX" in the current directory and ends with
// one of the exit codes below.

#include <optional>
#include <string>

#include "shell/shell_state.h"
#include "tui/button.h"
#include "tui/input_line.h"
#include "tui/static_text.h"
#include "tui/window.h"

namespace shell {

// The whole command: questions, the conversion, then the produced file is
// loaded as Load does (whatever the converter's exit code).
void ImportTextCommand(ShellState& state);

// The same from the format dialog on, for a text file already chosen; the
// dialog starts with `proposal` in it.
void ImportTextFile(ShellState& state, const std::string& text_name, const std::string& proposal);

// For a file that is plainly text (its first 4 KB hold no control bytes
// but tabs and line ends, and some digit), the format string detected from
// its first lines (batch/text_input.h); nothing for anything else, a data
// file of extended reals in particular.
std::optional<std::string> PlainTextFormat(const std::string& path);

// The data file proposed for a text file: its directory and name with the
// extension ".DAT" in place of its own.
std::string ImportOutputName(const std::string& text_name);

// "" when the converter beside the program can be run; else a message that
// names it and where it was looked for (or why it cannot be run).
std::string ConverterProblem(const std::string& program_dir);

// The message for a converter's exit code; "" for 0 and for codes it does
// not define.
std::string ConverterMessage(int exit_code);

// Writes "$FORMAT$.QX" in the current directory: the format string and CR
// LF, replacing any old one. "" on success, else the reason.
std::string WriteFormatFile(const std::string& format);

// "Import Text File": one line of up to 75 characters under "Enter format
// string", OK (default) and Cancel. Its own help context is 0, so F1 shows
// the application's.
class FormatDialog : public tui::Dialog {
 public:
  static constexpr int kMaxFormat = 75;
  FormatDialog();
  std::string text() const { return input_.text(); }
  void set_text(const std::string& text) { input_.set_text(text); }

 private:
  tui::StaticText prompt_;
  tui::InputLine input_;
  tui::Button ok_, cancel_;
};

}  // namespace shell
