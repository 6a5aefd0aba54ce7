#include "sys/printer_device.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "sys/fd_io.h"

namespace sys::detail {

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
  if (fifo) {
    // Non-blocking only to refuse a FIFO nobody reads; the bytes themselves
    // wait for the reader like a printer's.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  }
  return fd;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  QuietPipe quiet;
  return sys::WriteAll(fd, data, size);
}

}  // namespace sys::detail
