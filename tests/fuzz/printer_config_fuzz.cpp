// Printer settings files of any length and content.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz_file.h"
#include "sys/printer_config.h"

// Any file at least kPrinterConfigBytes long must read successfully and match a direct decode of
// its first kPrinterConfigBytes bytes, so trailing bytes are ignored by the reader. Any shorter
// file must be refused.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const base::Result<sys::PrinterConfig> read = sys::ReadPrinterConfig(fuzz::Scratch().Hold(data, size));
  if (size >= sys::kPrinterConfigBytes) {
    if (!read) std::abort();
    const auto bytes = std::span<const std::uint8_t, sys::kPrinterConfigBytes>(data, sys::kPrinterConfigBytes);
    if (!(sys::DecodePrinterConfig(bytes) == *read)) std::abort();
    // Whatever bytes were decoded, the port number must stay within 0 to 9.
    const int lpt = sys::LptNumber(*read);
    if (lpt < 0 || lpt > 9) std::abort();
  } else if (read) {
    std::abort();  // a short file is reported
  }
  return 0;
}
