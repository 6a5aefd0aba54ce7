/*
 * Maps a help context to the one-line hint shown for the current menu item or command. A context
 * with no case here, such as kHcNone, gets an empty string, which leaves the hint area blank.
 */
#include "shell/commands.h"

namespace shell {

std::string Hint(int help_context) {
  switch (help_context) {
    case kHcCreate: return "Create and edit a new data file";
    case kHcLoad: return "Load an existing Data File";
    case kHcLoadAndFit: return "Load and perform fits on data";
    case kHcChangeDir: return "Change the current directory";
    case kHcViewText: return "View a text file";
    case kHcSetPrinter: return "Set Printer Options";
    case kHcDosShell: return "Shell to DOS command line";
    case kHcAddPair: return "Add a data pair";
    case kHcDeletePair: return "Delete a data pair";
    case kHcModifyPair: return "Modify a data pair";
    case kHcAddLoop: return "Add several data pairs";
    case kHcReduce: return "Reduce all the points in data file";
    case kHcImportText: return "Convert and import a ASCII text file";
    case kHcOutputText: return "Convert current file to ASCII text file";
    case kHcPerformFits: return "Perform fits on data and allow viewing";
    case kHcBestCorrelation: return "Listing of fits sorted by correlation";
    case kHcBestStdErr: return "Listing of fits sorted by standard error";
    case kHcBestAicc: return "Listing of fits refined in y, sorted by AICc";
    case kHcViewFits: return "Select a fit to view";
    case kHcExit: return "Exit the program";
    case kHcHelp: return "Get Help!";
    case kHcClearDesktop: return "Clear the desktop";
    // The empty hint for any other context also covers Undo, whose menu item carries kHcNone.
    default: return "";
  }
}

}  // namespace shell
