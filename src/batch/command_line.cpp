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
  if (digits.empty()) return std::nullopt;
  long value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  if (value > 32767) return std::nullopt;
  return static_cast<int>(negative ? -value : value);
}

// "/ORDER:n" with n a decimal number of coefficients within the bounds.
std::optional<int> ParseOrderOption(const std::string& option) {
  const std::string prefix = "/ORDER:";
  if (option.rfind(prefix, 0) != 0) return std::nullopt;
  const std::string digits = option.substr(prefix.size());
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const std::optional<int> n = ParseInteger(digits);
  if (!n || *n < kMinPolyOrder || *n > kMaxPolyOrder) return std::nullopt;
  return n;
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
    if (!Exists(args[0])) return std::nullopt;
    cl.DataFileName = args[0];
    cl.DisplayName = UpperCase(args[0]);
    return cl;
  }
  cl.BatchMode = true;
  const std::optional<int> fit = ParseInteger(args[0]);
  if (!fit || *fit < 1 || *fit > 28) return std::nullopt;
  cl.FitNumber = *fit;

  std::size_t next = 1;
  if (*fit == 9) {
    // The polynomial only with its number of coefficients, and only in a summary.
    const std::optional<int> order = ParseOrderOption(UpperCase(args[1]));
    if (!order) return std::nullopt;
    cl.PolyOrder = *order;
    next = 2;
    if (args.size() <= next) return std::nullopt;
  }

  const std::string option = UpperCase(args[next]);
  std::string file;
  if (option == "/VIEW" && *fit == 9) {
    return std::nullopt;
  } else if (option == "/BRIEF") {
    cl.BriefSummary = true;
    file = args.size() > next + 1 ? args[next + 1] : "";
  } else if (option == "/VIEW") {
    cl.ViewMode = true;
    cl.BatchMode = false;
    file = args.size() > next + 1 ? args[next + 1] : "";
  } else {
    file = args[next];
  }
  if (!Exists(file)) return std::nullopt;
  cl.DataFileName = file;
  cl.DisplayName = UpperCase(file);
  return cl;
}

std::string UsageText() {
  return "Varnoquil v5.15" + std::string(44, ' ') + "July 7, 1995\n"
         "\n"
         "Usage   : qx515 fit# [options] filename\n"
         "options : /BRIEF - display brief text summary\n"
         "          /VIEW  - load file and go directly to graph\n"
         "          /ORDER:n - fit 9 only: the polynomial of n coefficients\n"
         "                     (4 to 19, at most the number of pairs)\n"
         "          default is long text summary\n"
         "    e.g : qx515 1 /brief mydata.dat\n"
         "          qx515 3 /view mydata.dat\n"
         "          qx515 9 /order:6 /brief mydata.dat\n";
}

}  // namespace qx
