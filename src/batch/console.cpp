/*
 * Sends batch screen text to the controlling terminal, opened here and closed by the destructor,
 * or to standard error when none opens; cursor control goes out only to a terminal.
 */
#include "batch/console.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "sys/fd_io.h"

namespace qx {

Console::Console() : fd_(::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC)), owned_(fd_ >= 0) {
  if (!owned_) fd_ = STDERR_FILENO;
  terminal_ = ::isatty(fd_) == 1;
}

Console::Console(int fd, bool terminal) : fd_(fd), owned_(false), terminal_(terminal) {}

Console::~Console() {
  if (owned_) ::close(fd_);
}

void Console::Write(std::string_view text) {
  // The screen is a courtesy: a lost message must not stop the run.
  (void)sys::WriteAll(fd_, text.data(), text.size());
}

void Console::ClearScreen() {
  if (terminal_) Write("\x1b[2J\x1b[H");
}

void Console::WriteAt(int column, int row, std::string_view text, bool clear_rest_of_line) {
  if (!terminal_) return;
  // ESC 7 saves the cursor and ESC 8 restores it, so text placed at row;column leaves the cursor
  // where it was.
  std::string out = "\x1b" "7\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
  out += text;
  if (clear_rest_of_line) out += "\x1b[K";
  out += "\x1b" "8";
  Write(out);
}

}  // namespace qx
