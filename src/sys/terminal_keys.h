#pragma once
// Keys typed on the terminal while the program looks elsewhere (a window of
// its own): noticed without waiting for Enter and without echo, and used up
// so that they do not reach whatever reads the terminal next.

#include <functional>
#include <thread>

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

// For as long as it lives, whatever is typed on `fd` is read and dropped as
// it comes (on a thread of its own), and the first key typed calls
// `first_key` once, from that thread: a key meant for a window and typed on
// the terminal is answered there instead of acting on the program once it
// reads the terminal again. The end drops what is still waiting.
class TerminalKeyDrain {
 public:
  explicit TerminalKeyDrain(std::function<void()> first_key, int fd = 0);
  ~TerminalKeyDrain();
  TerminalKeyDrain(const TerminalKeyDrain&) = delete;
  TerminalKeyDrain& operator=(const TerminalKeyDrain&) = delete;

 private:
  void Drain(int fd);

  TerminalKeyWatch watch_;
  std::function<void()> first_key_;
  int stop_[2] = {-1, -1};
  std::thread thread_;
};

}  // namespace sys
