#pragma once
// The batch mode's screen channel: the user's terminal when there is one,
// otherwise standard error. It never writes to standard output, so a
// redirected summary holds nothing but the summary.

#include <string_view>

namespace qx {

class Console {
 public:
  // Opens the controlling terminal (/dev/tty), falling back to standard error.
  Console();
  // Writes to the given descriptor; `terminal` says whether cursor control
  // may be sent (tests use a pipe).
  Console(int fd, bool terminal);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  bool IsTerminal() const { return terminal_; }
  void Write(std::string_view text);
  void WriteLine(std::string_view text) {
    Write(text);
    Write("\n");
  }
  // Cursor control; ignored unless the console is a terminal.
  void ClearScreen();
  // Writes `text` at 1-based column/row and puts the cursor back where it was.
  void WriteAt(int column, int row, std::string_view text, bool clear_rest_of_line);

 private:
  int fd_;
  bool owned_;
  bool terminal_;
};

}  // namespace qx
