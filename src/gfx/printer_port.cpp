/*
 * Maps LPT numbers to device paths and implements the two channels over them. Each channel opens
 * its device lazily through Open on its first write. It writes through detail::WriteAll with the
 * base class's abandon check, so a stalled device can be given up.
 */
#include "gfx/printer_port.h"

#include <cerrno>
#include <cstring>

#include "gfx/printer_device.h"

namespace gfx {

namespace {

bool Valid(int lpt) { return lpt >= 1 && lpt <= kPrinterPorts; }

// Only a device the user named may be created; /dev/lpN never is.
int Open(const std::string& path, bool create) {
  if (path.empty()) {
    // A port out of range gets an empty path from DevicePath and fails here with ENODEV, instead
    // of trying to open "".
    errno = ENODEV;
    return -1;
  }
  return detail::OpenPrinterDevice(path, create);
}

}  // namespace

bool PrinterPorts::Named(int lpt) const { return Valid(lpt) && !named[static_cast<std::size_t>(lpt - 1)].empty(); }

std::string PrinterPorts::DevicePath(int lpt) const {
  if (!Valid(lpt)) return "";
  if (Named(lpt)) return named[static_cast<std::size_t>(lpt - 1)];
  // The default devices count from 0: LPT1 is /dev/lp0.
  return "/dev/lp" + std::to_string(lpt - 1);
}

EpsonPrinter::EpsonPrinter(int lpt, const PrinterPorts& ports)
    : lpt_(lpt), path_(ports.DevicePath(lpt)), create_(ports.Named(lpt)) {}

EpsonPrinter::~EpsonPrinter() { Flush(); }

void EpsonPrinter::Send(std::span<const std::uint8_t> bytes) {
  for (const std::uint8_t b : bytes) {
    if (Stopped()) return;
    // Bytes are copied one at a time so that a failure or an abandon during a span drops the rest
    // at once; the 128th byte triggers a flush.
    buffer_[used_++] = b;
    if (used_ == sizeof buffer_) Flush();
  }
}

void EpsonPrinter::Flush() {
  if (used_ == 0) return;
  const std::size_t count = used_;
  // The count is reset before any check, so a stopped printer discards the buffered bytes instead
  // of keeping them.
  used_ = 0;
  if (Stopped()) return;
  if (!fd_.valid()) {
    fd_.Reset(Open(path_, create_));
    if (!fd_.valid()) return Fail(std::strerror(errno));
  }
  // AbandonCheck sets abandoned_ when the user gives up, and that flag picks the message here.
  if (!detail::WriteAll(fd_.get(), buffer_, count, AbandonCheck()))
    Fail(abandoned_ ? "the printer took no data; printing was abandoned" : std::strerror(errno));
}

void EpsonPrinter::Fail(const std::string& why) {
  // The message reads "LPT1 (/dev/lp0): " plus the reason; the part in brackets is left out when
  // the path is empty.
  error_ = "LPT" + std::to_string(lpt_) + (path_.empty() ? "" : " (" + path_ + ")") + ": " + why;
}

std::string EpsonPrinter::TakeError() {
  std::string error;
  error.swap(error_);
  return error;
}

LaserJetPrinter::LaserJetPrinter(int lpt, const PrinterPorts& ports)
    : path_(ports.DevicePath(lpt)), create_(ports.Named(lpt)) {}

void LaserJetPrinter::Send(std::span<const std::uint8_t> bytes) {
  if (bytes.empty() || abandoned_) return;
  if (!fd_.valid()) fd_.Reset(Open(path_, create_));
  if (!fd_.valid()) return;
  // The result is ignored: the bytes of a failed write are lost, and the next Send tries again.
  detail::WriteAll(fd_.get(), bytes.data(), bytes.size(), AbandonCheck());
}

}  // namespace gfx
