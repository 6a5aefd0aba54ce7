#include "batch/command_line.h"

#include <sys/stat.h>

#include <charconv>

namespace qx {

namespace {

bool Exists(const std::string& name) {
  struct stat st {};
  return !name.empty() && ::stat(name.c_str(), &st) == 0;
}

// An optional sign and decimal digits, nothing else; leading zeros allowed.
std::optional<int> ParseInteger(const std::string& text) {
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  // One sign at most: "--5" is no number.
  if (digits.empty() || digits.front() == '+' || digits.front() == '-') return std::nullopt;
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

std::string EscapeControls(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      out += ch;
    }
  }
  return out;
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  if (args.empty()) return cl;
  if (args.size() == 1) {
    if (!Exists(args[0])) return std::nullopt;
    cl.DataFileName = args[0];
    cl.DisplayName = EscapeControls(UpperCase(args[0]));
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
  }
  if (!Exists(file)) return std::nullopt;
  cl.DataFileName = file;
  cl.DisplayName = EscapeControls(UpperCase(file));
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
