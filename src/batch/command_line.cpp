/*
 * Turns the argument list into a CommandLine. ParseCommandLine takes the fit number (or ALL) first
 * and, for fit 9, the /ORDER:n option second, then hands each later argument to TakeOption until
 * one is not an option; that argument is the file name. TakeOption records each option and marks
 * whether it belongs to the classic group (/BRIEF, /VIEW) or the modern group (tables, pictures),
 * so the combinations can be checked once every option is read. Faults in the options go into
 * CommandLine::Error, while the forms that call for the usage text return nullopt.
 */
#include "batch/command_line.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "base/ascii.h"
#include "format.h"

namespace qx {

namespace {

// "" when a file or directory of that name exists, else the system's reason.
std::string ExistenceError(const std::string& name) {
  // stat succeeds for a directory as well, so a directory name passes this existence check.
  struct stat st {};
  // errno is read straight after the failed stat, before any other call can change it.
  return ::stat(name.c_str(), &st) == 0 ? std::string() : std::strerror(errno);
}

// An optional sign and decimal digits, nothing else; leading zeros allowed.
std::optional<int> ParseInteger(const std::string& text) {
  // The sign is stripped here and applied at the end, so from_chars only ever sees digits: "+007"
  // gives 7 and "-12" gives -12.
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  // One sign at most: "--5" is no number.
  if (digits.empty() || digits.front() == '+' || digits.front() == '-') return std::nullopt;
  // A long holds values past the int range until the bound below rejects them.
  long value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Any trailing character fails the parse ("12a" gives nullopt), as does a number too large for a
  // long.
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  // Only the magnitude is bounded: "40000" gives nullopt, "-32767" gives -32767.
  if (value > 32767) return std::nullopt;
  return static_cast<int>(negative ? -value : value);
}

// "/ORDER:n" with n a decimal number of coefficients within the bounds.
std::optional<int> ParseOrderOption(const std::string& option) {
  const std::string prefix = "/ORDER:";
  // rfind at position 0 is a prefix test; the caller passes the option already in upper case.
  if (option.rfind(prefix, 0) != 0) return std::nullopt;
  const std::string digits = option.substr(prefix.size());
  // The digit-only check also rejects a sign, so "/ORDER:+6" fails even though ParseInteger would
  // accept "+6".
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const std::optional<int> n = ParseInteger(digits);
  // "/ORDER:3" and "/ORDER:20" both give nullopt because they fall outside
  // kMinPolyOrder..kMaxPolyOrder.
  if (!n || *n < kMinPolyOrder || *n > kMaxPolyOrder) return std::nullopt;
  return n;
}

}  // namespace


std::string EscapeControls(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    // A control byte becomes two hex digits from its high and low nibble: 0x1B gives "\x1B"
    // (kHex[1], kHex[11]).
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

namespace {

// One option before the file name; false when `arg` is not an option, so
// that it is taken as the file name.
bool TakeOption(CommandLine& cl, const std::string& arg, bool& classic, bool& modern) {
  // Options are matched on the upper-case copy, but every value is taken from `arg`, so file names
  // and formats keep their case.
  const std::string upper = base::UpperAscii(arg);
  if (upper == "/TEXT" || upper.rfind("/TEXT:", 0) == 0) {
    if (cl.TextInput) {
      cl.Error = "/TEXT given twice";
      return true;
    }
    cl.TextInput = true;
    // "/TEXT" is five characters, so a longer match means the "/TEXT:" form; substr(6) drops that
    // prefix.
    cl.TextFormatGiven = upper.size() > 5;
    cl.TextFormat = cl.TextFormatGiven ? arg.substr(6) : std::string();
    // The format is parsed now so that a bad one is reported as an Error before any file is read.
    if (const base::Result<convert::Format> format = convert::ParseFormat(cl.TextFormat); !format)
      cl.Error = "bad /TEXT format \"" + cl.TextFormat + "\": " + format.error();
    return true;
  }
  if (upper == "/REFINE") {
    // A repeated /REFINE still returns true; the parse loop stops as soon as Error is set.
    if (cl.Refine) cl.Error = "/REFINE given twice";
    cl.Refine = true;
    return true;
  }
  if (upper == "/BRIEF" || upper == "/VIEW") {
    // This catches a second classic option or a modern one seen earlier; a modern option that
    // comes later is caught in ParseCommandLine.
    if (classic || modern) {
      cl.Error = arg + " cannot be combined with other options";
      return true;
    }
    classic = true;
    (upper == "/BRIEF" ? cl.BriefSummary : cl.ViewMode) = true;
    // /VIEW opens the shell, so the run is no longer a batch run.
    if (cl.ViewMode) cl.BatchMode = false;
    return true;
  }
  // Only the first colon splits word from value, so a value such as a path with colons stays
  // whole.
  const std::size_t colon = upper.find(':');
  const std::string word = upper.substr(0, colon);
  const bool has_value = colon != std::string::npos;
  const std::string value = has_value ? arg.substr(colon + 1) : std::string();
  if (word == "/CSV" || word == "/JSON") {
    modern = true;
    if (has_value) {
      cl.Error = word + " takes no value: " + arg;
    } else if (cl.ResultsTable != CommandLine::Table::None) {
      cl.Error = "give only one of /CSV and /JSON";
    } else {
      cl.ResultsTable = word == "/CSV" ? CommandLine::Table::Csv : CommandLine::Table::Json;
    }
    return true;
  }
  std::string* target = word == "/PNG" ? &cl.PngFile : word == "/SVG" ? &cl.SvgFile : word == "/PDF" ? &cl.PdfFile : nullptr;
  // Any word that is not a known option ends the options and is taken as the file name.
  if (!target) return false;
  modern = true;
  if (value.empty())
    cl.Error = word + " needs a file name: " + word + ":NAME";
  else if (!target->empty())
    cl.Error = word + " given twice";
  else
    *target = value;
  return true;
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  // No arguments give the default CommandLine: no batch mode and no file.
  if (args.empty()) return cl;
  if (args.size() == 1) {
    if (args[0].empty()) return std::nullopt;
    cl.DataFileName = args[0];
    // The display name is upper-cased before escaping; DataFileName keeps the name exactly as
    // typed, since that is the one opened.
    cl.DisplayName = EscapeControls(base::UpperAscii(args[0]));
    if (const std::string reason = ExistenceError(args[0]); !reason.empty())
      cl.Error = args[0] + ": " + reason;
    return cl;
  }
  cl.BatchMode = true;
  cl.AllFits = base::UpperAscii(args[0]) == "ALL";
  if (!cl.AllFits) {
    const std::optional<int> fit = ParseInteger(args[0]);
    // Fit numbers outside 1..28, or text that is not a number, ask for the usage text.
    if (!fit || *fit < 1 || *fit > 28) return std::nullopt;
    cl.FitNumber = *fit;
  }

  std::size_t i = 1;
  if (cl.FitNumber == 9) {
    // The polynomial only with its number of coefficients, and never
    // straight into the viewer.
    const std::optional<int> order = ParseOrderOption(base::UpperAscii(args[1]));
    // Fit 9 needs both a valid /ORDER:n and at least one argument after it.
    if (!order || args.size() <= 2) return std::nullopt;
    cl.PolyOrder = *order;
    i = 2;
  }
  bool classic = false, modern = false;
  while (i < args.size() && cl.Error.empty() && TakeOption(cl, args[i], classic, modern)) ++i;
  if (!cl.Error.empty()) return cl;
  // This covers a modern option that came after /BRIEF or /VIEW, which TakeOption cannot see.
  if (modern && classic) {
    cl.Error = std::string(cl.ViewMode ? "/VIEW" : "/BRIEF") + " cannot be combined with other options";
    return cl;
  }
  if (cl.Refine && (modern || cl.ViewMode || cl.AllFits)) {
    cl.Error = "/REFINE adds to the text summary: it cannot be combined with /VIEW, ALL, tables or pictures";
    return cl;
  }
  // When the options take up every argument, the file name is empty and is reported by the
  // existence check below.
  const std::string file = i < args.size() ? args[i] : "";
  if (cl.FitNumber == 9 && cl.ViewMode) return std::nullopt;
  if (cl.FitNumber == 9 && cl.ResultsTable != CommandLine::Table::None) {
    cl.Error = "the results table has no columns for the polynomial's coefficients: use its summary";
    return cl;
  }
  if (cl.AllFits) {
    if (cl.WritesFigures()) {
      cl.Error = "pictures are of one fit: give its number instead of ALL";
      return cl;
    }
    if (cl.ResultsTable == CommandLine::Table::None) {
      cl.Error = "ALL needs /CSV or /JSON";
      return cl;
    }
  }
  if (const std::string reason = ExistenceError(file); !reason.empty()) {
    // No file name, or a word that names no file followed by more ("1 /VI
    // data.dat", a misspelt option), asks for the usage text; a file that
    // is not there is named with the reason.
    if (!modern && !cl.AllFits && !cl.TextInput && (file.empty() || i + 1 < args.size())) return std::nullopt;
    cl.Error = file.empty() ? "no data file given" : file + ": " + reason;
    return cl;
  }
  cl.DataFileName = file;
  cl.DisplayName = EscapeControls(base::UpperAscii(file));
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
         "          /REFINE - add the least-squares refinement in y, with\n"
         "                    standard errors, to the summary\n"
         "          default is long text summary\n"
         "    e.g : qx515 1 /brief mydata.dat\n"
         "          qx515 3 /view mydata.dat\n"
         "          qx515 9 /order:6 /brief mydata.dat\n";
}

}  // namespace qx
