// Printer settings files of any length and content.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz_file.h"
#include "sys/printer_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const sys::PrinterConfigRead read = sys::ReadPrinterConfig(fuzz::Scratch().Hold(data, size));
  if (!read.exists) std::abort();
  if (size >= sys::kPrinterConfigBytes) {
    if (!read.error.empty()) std::abort();
    const auto bytes = std::span<const std::uint8_t, sys::kPrinterConfigBytes>(data, sys::kPrinterConfigBytes);
    if (!(sys::DecodePrinterConfig(bytes) == read.config)) std::abort();
    const int lpt = sys::LptNumber(read.config);
    if (lpt < 0 || lpt > 9) std::abort();
  } else if (read.error.empty()) {
    std::abort();  // a short file is reported
  }
  return 0;
}
