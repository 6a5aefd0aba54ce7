/*
 * Keeps, in fixed static storage, what a fatal signal handler must undo: the terminal mode and
 * reset sequence, and up to four files to unlink. The setters fill the data first and set the
 * atomic flag last, so the handler reads only whole entries. OnFatalSignal restores the terminal,
 * removes the files and then ends the program by the same signal.
 */
#include "sys/fatal_signals.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace sys {

namespace {

constexpr int kSlots = 4;
constexpr std::size_t kPathBytes = 4096;

struct Restore {
  std::atomic<bool> active{false};
  int fd = -1;
  termios mode{};
  char sequence[128] = {};
  std::size_t length = 0;
};

Restore g_restore;
char g_files[kSlots][kPathBytes];
std::atomic<bool> g_file_used[kSlots];
std::atomic<bool> g_installed{false};

constexpr int kFatal[] = {SIGHUP, SIGTERM, SIGQUIT};

extern "C" void OnFatalSignal(int sig) {
  const int saved = errno;
  if (g_restore.active.load()) {
    const char* p = g_restore.sequence;
    std::size_t left = g_restore.length;
    while (left > 0) {
      const ssize_t n = ::write(g_restore.fd, p, left);
      if (n <= 0) break;
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    ::tcsetattr(g_restore.fd, TCSANOW, &g_restore.mode);
  }
  for (int i = 0; i < kSlots; ++i) {
    if (g_file_used[i].load()) ::unlink(g_files[i]);
  }
  errno = saved;
  // SIGQUIT would leave a core dump behind; the others end the program as
  // the signal itself does, so that whoever waits for it sees why.
  if (sig == SIGQUIT) ::_exit(128 + sig);
  ::signal(sig, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(sig);
  ::_exit(128 + sig);
}

}  // namespace

void InstallFatalSignalHandlers() {
  if (g_installed.exchange(true)) return;
  struct sigaction sa {};
  sa.sa_handler = OnFatalSignal;
  sigemptyset(&sa.sa_mask);
  // Every fatal signal is blocked while the handler runs, so a second one cannot start it again
  // midway.
  for (const int s : kFatal) sigaddset(&sa.sa_mask, s);
  for (const int s : kFatal) ::sigaction(s, &sa, nullptr);
}

void SetTerminalRestore(int fd, const termios& mode, const std::string& sequence) {
  // Cleared while the fields change, so a signal arriving meanwhile skips a half-written restore.
  g_restore.active.store(false);
  g_restore.fd = fd;
  g_restore.mode = mode;
  // A longer sequence is cut to the 128 bytes the buffer holds.
  g_restore.length = std::min(sequence.size(), sizeof g_restore.sequence);
  std::memcpy(g_restore.sequence, sequence.data(), g_restore.length);
  g_restore.active.store(true);
}

void ClearTerminalRestore() { g_restore.active.store(false); }

int RegisterFileToRemove(const std::string& path) {
  // A path that does not fit with its terminating zero gets -1, as a full table does.
  if (path.size() >= kPathBytes) return -1;
  for (int i = 0; i < kSlots; ++i) {
    if (g_file_used[i].load()) continue;
    std::memcpy(g_files[i], path.c_str(), path.size() + 1);
    g_file_used[i].store(true);
    return i;
  }
  return -1;
}

void UnregisterFileToRemove(int slot) {
  if (slot >= 0 && slot < kSlots) g_file_used[slot].store(false);
}

HoldFatalSignals::HoldFatalSignals() {
  sigset_t held;
  sigemptyset(&held);
  for (const int s : kFatal) sigaddset(&held, s);
  sigaddset(&held, SIGINT);
  ::sigprocmask(SIG_BLOCK, &held, &old_);
}

HoldFatalSignals::~HoldFatalSignals() { ::sigprocmask(SIG_SETMASK, &old_, nullptr); }

}  // namespace sys
