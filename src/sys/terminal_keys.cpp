#include "sys/terminal_keys.h"

#include <errno.h>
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

namespace sys {

TerminalKeyDrain::TerminalKeyDrain(std::function<void()> first_key, int fd)
    : watch_(fd), first_key_(std::move(first_key)) {
  // Without a way to be woken the drain still drops what waits at its end.
  if (::pipe(stop_) != 0) {
    stop_[0] = stop_[1] = -1;
    return;
  }
  thread_ = std::thread([this, fd] { Drain(fd); });
}

TerminalKeyDrain::~TerminalKeyDrain() {
  if (thread_.joinable()) {
    const char stop = 0;
    while (::write(stop_[1], &stop, 1) < 0 && errno == EINTR) {
    }
    thread_.join();
  }
  for (int end : stop_)
    if (end >= 0) ::close(end);
  (void)watch_.KeyTyped();
}

void TerminalKeyDrain::Drain(int fd) {
  bool answered = false;
  for (;;) {
    pollfd p[2] = {{fd, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    if (::poll(p, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (p[1].revents != 0) return;
    if (p[0].revents == 0) continue;
    // Readable, yet nothing read: the end of a pipe, or a hang-up.
    if (!watch_.KeyTyped()) return;
    if (!answered && first_key_) first_key_();
    answered = true;
  }
}

}  // namespace sys
