#include "sys/printer_config.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "sys/program_dir.h"
#include "sys/safe_files.h"

namespace sys {

namespace {

std::string Describe(const std::string& path, int err) { return path + ": " + std::strerror(err); }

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

PrinterConfigRead ReadPrinterConfig(const std::string& path) {
  PrinterConfigRead result;
  // Opened without blocking: a FIFO or device there is refused, not waited on.
  std::string error;
  const int fd = OpenRegularFile(path, O_RDONLY, error);
  if (fd < 0) {
    result.exists = errno != ENOENT;
    if (result.exists) result.error = error;
    return result;
  }
  result.exists = true;
  std::array<std::uint8_t, kPrinterConfigBytes> bytes{};
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.error = Describe(path, errno);
      break;
    }
    if (n == 0) {
      result.error = path + ": " + std::to_string(got) + " of 4 bytes; the file is damaged";
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (result.error.empty()) result.config = DecodePrinterConfig(bytes);
  return result;
}

std::string WritePrinterConfig(const std::string& path, const PrinterConfig& config) {
  // Only the four bytes that are ours; whatever follows them stays.
  return WriteWholeFile(path, EncodePrinterConfig(config), false);
}

PrinterConfigRead LoadPrinterConfigForPrint(const std::string& path) {
  PrinterConfigRead result = ReadPrinterConfig(path);
  if (!result.exists) result.error = WritePrinterConfig(path, result.config);
  return result;
}

}  // namespace sys
