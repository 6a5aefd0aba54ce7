#include "gfx/printer_device.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace gfx::detail {

namespace {

// Blocks SIGPIPE in this thread while it lives; a SIGPIPE raised meanwhile
// is taken out of the pending set before it is unblocked, so a reader that
// went away shows up only as EPIPE.
class QuietPipe {
 public:
  QuietPipe() {
    sigset_t pipe_set;
    sigemptyset(&pipe_set);
    sigaddset(&pipe_set, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    was_pending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_set, &old_);
  }
  ~QuietPipe() {
    if (!was_pending_) {
      sigset_t pipe_set;
      sigemptyset(&pipe_set);
      sigaddset(&pipe_set, SIGPIPE);
      const timespec zero{0, 0};
      while (sigtimedwait(&pipe_set, nullptr, &zero) == SIGPIPE) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  QuietPipe(const QuietPipe&) = delete;
  QuietPipe& operator=(const QuietPipe&) = delete;

 private:
  sigset_t old_;
  bool was_pending_ = false;
};

}  // namespace

int OpenPrinterDevice(const std::string& path, bool create) {
  int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY;
  if (create) flags |= O_CREAT | O_APPEND;
  struct stat st {};
  const bool fifo = ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
  if (fifo) flags |= O_NONBLOCK;
  int fd;
  do {
    fd = ::open(path.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  // The bytes wait for a slow reader as for a printer, but in poll(), where
  // the wait can be given up (WriteAll); a regular file never waits.
  struct stat opened {};
  if (::fstat(fd, &opened) == 0 && !S_ISREG(opened.st_mode)) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  return fd;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size, const std::function<bool()>& abandon) {
  QuietPipe quiet;
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd, POLLOUT, 0};
      const int ready = ::poll(&p, 1, 100);
      if (ready == 0 && abandon && abandon()) {
        errno = ECANCELED;
        return false;
      }
      if (ready > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) && !(p.revents & POLLOUT)) {
        errno = EPIPE;
        return false;
      }
      continue;
    }
    if (n == 0) errno = ENOSPC;
    return false;
  }
  return true;
}

}  // namespace gfx::detail
