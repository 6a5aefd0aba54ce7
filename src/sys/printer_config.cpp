#include "sys/printer_config.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "sys/program_dir.h"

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
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    result.exists = errno != ENOENT;
    if (result.exists) result.error = Describe(path, errno);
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
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return Describe(path, errno);
  const auto bytes = EncodePrinterConfig(config);
  ssize_t n;
  do {
    n = ::pwrite(fd, bytes.data(), bytes.size(), 0);
  } while (n < 0 && errno == EINTR);
  std::string error;
  if (n < 0) error = Describe(path, errno);
  else if (static_cast<std::size_t>(n) != bytes.size()) error = Describe(path, EIO);
  if (::close(fd) != 0 && error.empty()) error = Describe(path, errno);
  return error;
}

PrinterConfigRead LoadPrinterConfigForPrint(const std::string& path) {
  PrinterConfigRead result = ReadPrinterConfig(path);
  if (!result.exists) result.error = WritePrinterConfig(path, result.config);
  return result;
}

}  // namespace sys
