#pragma once
// The parallel printer ports LPT1..LPT9 and the two ways the screen dumps
// talk to them.
//
// A port is a device file: the one the user named for it (the program takes
// the names from $QX515_LPTn; a file, a FIFO, a spooler's device), else
// /dev/lp0../dev/lp8. A named device that does not exist yet is created,
// and bytes are appended to a regular file, so a file stands in for paper
// that collects every print; the default /dev/lpN paths are never created.
//
// Writing to a FIFO or pipe whose reader has gone away is an ordinary write
// error here, never a SIGPIPE that ends the program.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "base/unique_fd.h"

namespace gfx {

inline constexpr int kPrinterPorts = 9;

// The devices the user named for LPT1..LPT9; an empty name leaves the port
// on its default device.
struct PrinterPorts {
  std::array<std::string, kPrinterPorts> named;

  // The device file of LPTn for n = 1..9; an empty string for any other n.
  std::string DevicePath(int lpt) const;
  // LPTn has a device the user named.
  bool Named(int lpt) const;
};

// Where a screen dump sends its bytes.
class PrinterChannel {
 public:
  virtual ~PrinterChannel() = default;
  // Offers bytes to the printer, in order.
  virtual void Send(std::span<const std::uint8_t> bytes) = 0;
  // True while the channel drops all output; a dump may stop early then.
  virtual bool Stopped() const { return false; }
  // Pushes out anything still buffered.
  virtual void Flush() {}
  // Asked while a write waits for a stalled device (every 100 ms): true
  // abandons the print (a key the user pressed). Later output is dropped.
  void SetAbandon(std::function<bool()> abandon) { abandon_ = std::move(abandon); }
  // True once the user abandoned a waiting write.
  bool Abandoned() const { return abandoned_; }

 protected:
  // Asks `abandon_`, remembering a yes.
  std::function<bool()> AbandonCheck() {
    return [this] { return abandoned_ = abandoned_ || (abandon_ && abandon_()); };
  }
  std::function<bool()> abandon_;
  bool abandoned_ = false;
};

// The dot-matrix path: a buffered channel (128 bytes). A device that cannot
// be opened or written is a printer error: the rest of the buffer and all
// later output are dropped, silently, until the caller takes the error.
// The device is opened when the first bytes go out.
class EpsonPrinter final : public PrinterChannel {
 public:
  EpsonPrinter(int lpt, const PrinterPorts& ports);
  ~EpsonPrinter() override;  // flushes, then closes; a late error is lost
  EpsonPrinter(const EpsonPrinter&) = delete;
  EpsonPrinter& operator=(const EpsonPrinter&) = delete;

  void Send(std::span<const std::uint8_t> bytes) override;
  bool Stopped() const override { return !error_.empty() || abandoned_; }
  void Flush() override;

  // The pending printer error ("" when none), cleared by taking it; output
  // goes out again afterwards.
  std::string TakeError();

 private:
  void Fail(const std::string& why);

  int lpt_;
  std::string path_;
  bool create_;
  base::UniqueFd fd_;
  std::uint8_t buffer_[128];
  std::size_t used_ = 0;
  std::string error_;
};

// The laser path: every Send is offered to the device at once, whatever
// happens. A device that cannot be opened is tried again at the next Send;
// a failed write loses those bytes only. Nothing is ever reported.
class LaserJetPrinter final : public PrinterChannel {
 public:
  LaserJetPrinter(int lpt, const PrinterPorts& ports);
  LaserJetPrinter(const LaserJetPrinter&) = delete;
  LaserJetPrinter& operator=(const LaserJetPrinter&) = delete;

  void Send(std::span<const std::uint8_t> bytes) override;
  bool Stopped() const override { return abandoned_; }

 private:
  std::string path_;
  bool create_;
  base::UniqueFd fd_;
};

}  // namespace gfx
