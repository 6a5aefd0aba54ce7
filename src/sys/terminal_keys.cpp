#include "sys/terminal_keys.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace sys {

struct TerminalKeyWatch::Saved {
  termios modes;
};

TerminalKeyWatch::TerminalKeyWatch(int fd) : fd_(fd) {
  if (!::isatty(fd_)) return;
  saved_ = new Saved;
  if (::tcgetattr(fd_, &saved_->modes) != 0) return;
  termios raw = saved_->modes;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  restore_ = ::tcsetattr(fd_, TCSANOW, &raw) == 0;
}

TerminalKeyWatch::~TerminalKeyWatch() {
  if (restore_) ::tcsetattr(fd_, TCSANOW, &saved_->modes);
  delete saved_;
}

bool TerminalKeyWatch::KeyTyped() {
  bool typed = false;
  for (;;) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) break;
    char buffer[64];
    if (::read(fd_, buffer, sizeof buffer) <= 0) break;  // end of a pipe: nothing typed
    typed = true;
  }
  return typed;
}

}  // namespace sys
