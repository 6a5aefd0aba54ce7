/*
 * Maps LPT numbers to device files and writes printer output to them. An Epson printer collects
 * bytes in a buffer and writes it when it is full, at Flush and on destruction, opening the device
 * at the first write; a LaserJet printer writes each Send at once. An Epson printer keeps an error
 * as one line for TakeError.
 */
#include "sys/printer_port.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "sys/printer_device.h"

namespace sys {

namespace {

const char* EnvDevice(int lpt) {
  const std::string name = "QX515_LPT" + std::to_string(lpt);
  const char* value = std::getenv(name.c_str());
  // An empty value counts as unset.
  return value != nullptr && *value != '\0' ? value : nullptr;
}

bool Valid(int lpt) { return lpt >= 1 && lpt <= kPrinterPorts; }

// Only a device the user named may be created; /dev/lpN never is.
int Open(int lpt, const std::string& path) {
  // An LPT number out of range has an empty path and fails here with ENODEV.
  if (path.empty()) {
    errno = ENODEV;
    return -1;
  }
  return detail::OpenPrinterDevice(path, Valid(lpt) && EnvDevice(lpt) != nullptr);
}

}  // namespace

std::string PrinterDevicePath(int lpt) {
  if (!Valid(lpt)) return "";
  if (const char* env = EnvDevice(lpt)) return env;
  // For example LPT1 is /dev/lp0 unless QX515_LPT1 names another file.
  return "/dev/lp" + std::to_string(lpt - 1);
}

EpsonPrinter::EpsonPrinter(int lpt) : lpt_(lpt), path_(PrinterDevicePath(lpt)) {}

EpsonPrinter::~EpsonPrinter() {
  Flush();
  if (fd_ >= 0) ::close(fd_);
}

void EpsonPrinter::Send(std::span<const std::uint8_t> bytes) {
  for (const std::uint8_t b : bytes) {
    if (Stopped()) return;
    buffer_[used_++] = b;
    if (used_ == sizeof buffer_) Flush();
  }
}

void EpsonPrinter::Flush() {
  if (used_ == 0) return;
  const std::size_t count = used_;
  // used_ is cleared before writing, so a batch that fails is dropped, not sent again.
  used_ = 0;
  if (Stopped()) return;
  if (fd_ < 0) {
    fd_ = Open(lpt_, path_);
    if (fd_ < 0) return Fail(std::strerror(errno));
  }
  if (!detail::WriteAll(fd_, buffer_, count, AbandonCheck()))
    Fail(abandoned_ ? "the printer took no data; printing was abandoned" : std::strerror(errno));
}

void EpsonPrinter::Fail(const std::string& why) {
  // For example "LPT1 (/dev/lp0): " followed by the reason.
  error_ = "LPT" + std::to_string(lpt_) + (path_.empty() ? "" : " (" + path_ + ")") + ": " + why;
}

std::string EpsonPrinter::TakeError() {
  std::string error;
  // Swapping empties error_, so each error is returned only once.
  error.swap(error_);
  return error;
}

LaserJetPrinter::LaserJetPrinter(int lpt) : lpt_(lpt), path_(PrinterDevicePath(lpt)) {}

LaserJetPrinter::~LaserJetPrinter() {
  if (fd_ >= 0) ::close(fd_);
}

void LaserJetPrinter::Send(std::span<const std::uint8_t> bytes) {
  if (bytes.empty() || abandoned_) return;
  if (fd_ < 0) fd_ = Open(lpt_, path_);
  if (fd_ < 0) return;
  detail::WriteAll(fd_, bytes.data(), bytes.size(), AbandonCheck());
}

}  // namespace sys
