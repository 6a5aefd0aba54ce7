#include "sys/printer_config.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "sys/program_dir.h"
#include "sys/safe_files.h"

namespace sys {

namespace {

base::Error Describe(const std::string& path, int err) { return base::Error(path + ": " + std::strerror(err), err); }

std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

}  // namespace

int LptNumber(const PrinterConfig& config) { return config.port <= 8 ? config.port + 1 : 0; }

std::array<std::uint8_t, kPrinterConfigBytes> EncodePrinterConfig(const PrinterConfig& config) {
  return {static_cast<std::uint8_t>(config.type & 0xFF), static_cast<std::uint8_t>(config.type >> 8),
          static_cast<std::uint8_t>(config.port & 0xFF), static_cast<std::uint8_t>(config.port >> 8)};
}

PrinterConfig DecodePrinterConfig(std::span<const std::uint8_t, kPrinterConfigBytes> bytes) {
  return {Le16(bytes.data()), Le16(bytes.data() + 2)};
}

std::string PrinterConfigPath() { return ProgramDir() + kPrinterConfigName; }

namespace {

// The file's four bytes; nullopt when there is no file of that name.
base::Result<std::optional<PrinterConfig>> ReadIfThere(const std::string& path) {
  // Opened without blocking: a FIFO or device there is refused, not waited on.
  const base::Result<base::UniqueFd> opened = OpenRegularFile(path, O_RDONLY);
  if (!opened) {
    if (opened.error_code() == ENOENT) return std::optional<PrinterConfig>();
    return opened.failure();
  }
  std::array<std::uint8_t, kPrinterConfigBytes> bytes{};
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(opened->get(), bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Describe(path, errno);
    if (n == 0) return base::Error(path + ": " + std::to_string(got) + " of 4 bytes; the file is damaged");
    got += static_cast<std::size_t>(n);
  }
  return std::optional<PrinterConfig>(DecodePrinterConfig(bytes));
}

}  // namespace

base::Result<PrinterConfig> ReadPrinterConfig(const std::string& path) {
  base::Result<std::optional<PrinterConfig>> read = ReadIfThere(path);
  if (!read) return read.failure();
  return read->value_or(PrinterConfig{});
}

base::Result<> WritePrinterConfig(const std::string& path, const PrinterConfig& config) {
  // Only the four bytes that are ours; whatever follows them stays.
  return WriteWholeFile(path, EncodePrinterConfig(config), false);
}

base::Result<PrinterConfig> LoadPrinterConfigForPrint(const std::string& path) {
  base::Result<std::optional<PrinterConfig>> read = ReadIfThere(path);
  if (!read) return read.failure();
  if (read->has_value()) return **read;
  const PrinterConfig defaults;
  // A settings file that cannot be made loses nothing: its four zero bytes
  // say what printing uses anyway.
  (void)WritePrinterConfig(path, defaults);
  return defaults;
}

}  // namespace sys
