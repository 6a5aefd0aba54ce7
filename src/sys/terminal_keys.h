#pragma once
// Noticing a key typed on the terminal while the program looks elsewhere
// (a window of its own), without waiting for Enter and without echo.

namespace sys {

class TerminalKeyWatch {
 public:
  // Watches `fd` (standard input by default). A terminal is switched to
  // reading key by key, without echo, until the watch ends; anything else
  // (a pipe, a file) is only polled.
  explicit TerminalKeyWatch(int fd = 0);
  ~TerminalKeyWatch();
  TerminalKeyWatch(const TerminalKeyWatch&) = delete;
  TerminalKeyWatch& operator=(const TerminalKeyWatch&) = delete;

  // True when something was typed since the last call; what was typed is
  // used up, so it does not reach whatever reads the terminal next.
  bool KeyTyped();

 private:
  int fd_;
  bool restore_ = false;
  struct Saved;
  Saved* saved_ = nullptr;
};

}  // namespace sys
