#include "batch/command_line.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace qx {

namespace {

// "" when a file or directory of that name exists, else the system's reason.
std::string ExistenceError(const std::string& name) {
  struct stat st {};
  return ::stat(name.c_str(), &st) == 0 ? std::string() : std::strerror(errno);
}

// An optional sign and decimal digits, nothing else; leading zeros allowed.
std::optional<int> ParseInteger(const std::string& text) {
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty()) return std::nullopt;
  long value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  if (value > 32767) return std::nullopt;
  return static_cast<int>(negative ? -value : value);
}

}  // namespace

std::string UpperCase(std::string text) {
  for (char& ch : text) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return text;
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  if (args.empty()) return cl;
  if (args.size() == 1) {
    if (args[0].empty()) return std::nullopt;
    cl.DataFileName = args[0];
    cl.DisplayName = UpperCase(args[0]);
    cl.FileError = ExistenceError(args[0]);
    return cl;
  }
  cl.BatchMode = true;
  const std::optional<int> fit = ParseInteger(args[0]);
  if (!fit || *fit == 9 || *fit < 1 || *fit > 28) return std::nullopt;
  cl.FitNumber = *fit;

  const std::string option = UpperCase(args[1]);
  std::string file;
  if (option == "/BRIEF") {
    cl.BriefSummary = true;
    file = args.size() > 2 ? args[2] : "";
  } else if (option == "/VIEW") {
    cl.ViewMode = true;
    cl.BatchMode = false;
    file = args.size() > 2 ? args[2] : "";
  } else {
    file = args[1];
    // "1 /VI data.dat": a word that names no file, followed by more, is a
    // misspelt option rather than a missing file.
    if (args.size() > 2 && !ExistenceError(file).empty()) return std::nullopt;
  }
  if (file.empty()) return std::nullopt;
  cl.DataFileName = file;
  cl.DisplayName = UpperCase(file);
  cl.FileError = ExistenceError(file);
  return cl;
}

std::string UsageText() {
  return "Varnoquil v5.15" + std::string(44, ' ') + "July 7, 1995\n"
         "\n"
         "Usage   : qx515 fit# [options] filename\n"
         "options : /BRIEF - display brief text summary\n"
         "          /VIEW  - load file and go directly to graph\n"
         "          default is long text summary\n"
         "    e.g : qx515 1 /brief mydata.dat\n"
         "          qx515 3 /view mydata.dat\n";
}

}  // namespace qx
