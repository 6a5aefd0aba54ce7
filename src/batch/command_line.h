#pragma once
// The program's command line: `qx515 fit# [/BRIEF | /VIEW] filename`,
// `qx515 9 /ORDER:n [/BRIEF] filename` (the polynomial of n coefficients),
// with /REFINE beside /BRIEF or alone for the refinement after the summary, a
// data file name alone, or nothing; and for other programs
// `qx515 fit# [/CSV | /JSON] [/PNG:name] [/SVG:name] [/PDF:name] filename`
// and `qx515 ALL /CSV filename` (or /JSON); /TEXT[:format] with any of
// these (and /BRIEF, /VIEW) reads a text file instead of a data file.

#include <optional>
#include <string>
#include <vector>

namespace qx {

struct CommandLine {
  bool BatchMode = false;     // write a summary and end, without the shell
  bool BriefSummary = false;  // /BRIEF: no pair table
  bool Refine = false;        // /REFINE: the least-squares refinement after the summary
  bool ViewMode = false;      // /VIEW: the shell opens straight on the graph
  int FitNumber = -1;         // -1 = none
  int PolyOrder = 0;          // fit 9 only: /ORDER:n, the number of coefficients
  std::string DataFileName;   // as typed: this is the name that is opened
  std::string DisplayName;    // what the program shows of it (upper case,
                              // control characters escaped)

  // Machine-readable results on standard output instead of the summary.
  enum class Table { None, Csv, Json };
  Table ResultsTable = Table::None;
  bool AllFits = false;  // ALL: every fit (FitNumber stays -1)
  // Picture files of the fit instead of the summary: the viewer's first
  // frame, and the figure for papers. Empty: not asked for.
  std::string PngFile, SvgFile, PdfFile;

  // /TEXT[:FORMAT]: the file is text, read with the import's format
  // language (detected from the file when no FORMAT is given).
  bool TextInput = false;
  bool TextFormatGiven = false;
  std::string TextFormat;

  // A fault in the options above, one line without the program name; the
  // program says it and ends with status 1. Nothing else is valid then.
  std::string Error;

  bool WritesFigures() const { return !PngFile.empty() || !SvgFile.empty() || !PdfFile.empty(); }
};

// Reads the arguments (without the program name). nullopt means the usage
// text is due: a bad fit number, an option without a file; fit 9 without /ORDER:n, with n outside 4..19, or with
// /VIEW. Options are matched without regard to case; an argument after the
// file name is ignored. The options for other programs may come in any order
// before the file name; with them (or ALL) every fault of an option is an
// Error instead of the usage text. A named file that does not exist is an
// Error ("NAME: reason") in every form.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args);


// The text with every control character (below 20 hex, and 7F) written as
// \xNN, and a backslash as \\: a file name may hold an escape sequence,
// which must never reach a terminal raw.
std::string EscapeControls(const std::string& text);

// The usage text, each line ended.
std::string UsageText();

// The bounds of /ORDER:n: those of the shell's "Order of Fit" dialog (the
// pair count is checked when the file has been read).
inline constexpr int kMinPolyOrder = 4;
inline constexpr int kMaxPolyOrder = 19;

}  // namespace qx
