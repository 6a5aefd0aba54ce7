#pragma once
// The shell's command numbers, help contexts, status-line hints and the two
// command groups that the idle pass enables and disables.
//
// The numbers are shared with the help file (contexts) and with anything
// that sends the shell a command, so they never change.

#include <array>
#include <string>

namespace shell {

enum Command : int {
  kCmdQuit = 1,
  kCmdCloseWindow = 4,
  kCmdSave = 32,
  kCmdDosShell = 36,
  kCmdCreate = 200,
  kCmdLoad = 201,
  kCmdChangeDir = 203,
  kCmdReduce = 208,
  kCmdImportText = 209,
  kCmdPerformFits = 210,
  kCmdViewFits = 211,
  kCmdAddLoop = 212,
  kCmdModifyPair = 213,
  kCmdAddPair = 214,
  kCmdDeletePair = 215,
  kCmdLoadAndFit = 216,
  kCmdViewFit = 217,  // info: the fit number (int)
  kCmdOutputText = 219,
  kCmdClearDesktop = 220,
  kCmdSetPrinter = 221,
  kCmdReloadData = 222,  // the loaded file changed under the program: load it again
  kCmdUndo = 223,
  kCmdHelp = 243,
  kCmdViewText = 247,
  kCmdBestCorrelation = 248,
  kCmdBestStdErr = 249,
};

enum HelpContext : int {
  kHcNone = 0,
  kHcCreate = 1,
  kHcLoad = 2,
  kHcLoadAndFit = 4,
  kHcChangeDir = 5,
  kHcViewText = 6,
  kHcSetPrinter = 7,
  kHcDosShell = 8,
  kHcAddPair = 9,
  kHcDeletePair = 10,
  kHcModifyPair = 11,
  kHcAddLoop = 12,
  kHcReduce = 13,
  kHcImportText = 14,
  kHcOutputText = 15,
  kHcPerformFits = 16,
  kHcBestCorrelation = 17,
  kHcBestStdErr = 18,
  kHcViewFits = 19,
  kHcExit = 25,
  kHcRankingWindow = 27,
  kHcDataWindow = 28,
  kHcFitList = 29,
  kHcHelp = 30,
  kHcNoConverter = 35,
  kHcFlawedDivider = 36,
  kHcClearDesktop = 37,
};

// Every help context that has a topic in the help file.
inline constexpr std::array<int, 26> kAllHelpContexts = {
    kHcCreate,     kHcLoad,         kHcLoadAndFit,     kHcChangeDir,      kHcViewText,      kHcSetPrinter,
    kHcDosShell,   kHcAddPair,      kHcDeletePair,     kHcModifyPair,     kHcAddLoop,       kHcReduce,
    kHcImportText, kHcOutputText,   kHcPerformFits,    kHcBestCorrelation, kHcBestStdErr,   kHcViewFits,
    kHcExit,       kHcRankingWindow, kHcDataWindow,    kHcFitList,        kHcHelp,          kHcNoConverter,
    kHcFlawedDivider, kHcClearDesktop};

// Enabled exactly while the results of a complete fitting run belong to the
// loaded data.
inline constexpr std::array<int, 3> kFitsCommands = {kCmdViewFits, kCmdBestCorrelation, kCmdBestStdErr};

// Enabled exactly while a data file is loaded.
inline constexpr std::array<int, 9> kFileCommands = {kCmdSave,     kCmdReduce,    kCmdPerformFits, kCmdAddLoop,
                                                     kCmdModifyPair, kCmdAddPair, kCmdDeletePair,  kCmdOutputText,
                                                     kCmdUndo};

// The status line's hint for a help context ("" when it has none).
std::string Hint(int help_context);

}  // namespace shell
