#pragma once
// The program's command line: `qx515 fit# [/BRIEF | /VIEW] filename`, a data
// file name alone, or nothing.

#include <optional>
#include <string>
#include <vector>

namespace qx {

struct CommandLine {
  bool BatchMode = false;     // write a summary and end, without the shell
  bool BriefSummary = false;  // /BRIEF: no pair table
  bool ViewMode = false;      // /VIEW: the shell opens straight on the graph
  int FitNumber = -1;         // -1 = none
  std::string DataFileName;   // as typed: this is the name that is opened
  std::string DisplayName;    // what the program shows of it (upper case)
  // Not empty when the named file does not exist (or cannot be looked at):
  // the system's reason. The program then says so and fails.
  std::string FileError;
};

// Reads the arguments (without the program name). nullopt means the usage
// text is due: a bad fit number, or an option without a file. A file named
// in well-formed arguments that does not exist is reported in FileError.
// Options are matched without regard to case; an argument after the file
// name is ignored.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args);

// Upper case of the letters a-z only.
std::string UpperCase(std::string text);

// The usage text, each line ended.
std::string UsageText();

}  // namespace qx
