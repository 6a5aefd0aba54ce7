#pragma once
// The printer choice: "PRNCFG.CFG" in the program's directory, exactly four
// bytes, little-endian: the printer type (u16: 0 Epson, 1 LaserJet) and the
// port (u16: 0..8 for LPT1..LPT9).
//
// Values come back as stored, so that a dialog closed with Cancel writes the
// same bytes again; out-of-range values stay harmless: any type but 0 means
// the laser path, and a port beyond 8 names no device (LptNumber gives 0).
//
// How the program uses the file:
// - Select Printer: ReadPrinterConfig (a missing file gives Epson, LPT1),
//   run the dialog, then WritePrinterConfig with the dialog's values on OK
//   or with the values read on Cancel.
// - Printing (E): LoadPrinterConfigForPrint, which creates a missing file
//   with four zero bytes.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "base/result.h"

namespace sys {

struct PrinterConfig {
  std::uint16_t type = 0;  // 0 Epson; any other value the LaserJet path
  std::uint16_t port = 0;  // 0..8 for LPT1..LPT9
  friend bool operator==(const PrinterConfig&, const PrinterConfig&) = default;
};

inline constexpr std::uint16_t kEpsonPrinter = 0;
inline constexpr std::uint16_t kLaserJetPrinter = 1;
inline constexpr std::size_t kPrinterConfigBytes = 4;
inline constexpr const char* kPrinterConfigName = "PRNCFG.CFG";

inline bool IsEpson(const PrinterConfig& config) { return config.type == kEpsonPrinter; }
// The LPT number 1..9 that the port field names, 0 when it names none.
int LptNumber(const PrinterConfig& config);

std::array<std::uint8_t, kPrinterConfigBytes> EncodePrinterConfig(const PrinterConfig& config);
PrinterConfig DecodePrinterConfig(std::span<const std::uint8_t, kPrinterConfigBytes> bytes);

// ProgramDir() + "PRNCFG.CFG".
std::string PrinterConfigPath();

// Reads the first four bytes of the file. A missing file is no failure and
// gives Epson, LPT1; a file shorter than four bytes, a directory or an
// unreadable file is one, naming the file and why.
base::Result<PrinterConfig> ReadPrinterConfig(const std::string& path);

// Writes the four bytes at the start of the file, creating it when missing
// (bytes after the fourth, if any, stay).
base::Result<> WritePrinterConfig(const std::string& path, const PrinterConfig& config);

// What printing needs: the stored values, and a missing file created with
// four zero bytes. A missing file that cannot be created is no failure:
// printing goes on with Epson, LPT1, what the file would have said. A file
// that is there but cannot be read is one (it hides the user's choice); a
// damaged file is left as it is.
base::Result<PrinterConfig> LoadPrinterConfigForPrint(const std::string& path);

}  // namespace sys
