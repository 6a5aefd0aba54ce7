#pragma once
// The file commands: open, create and close data files, run the fits, write
// the text copy of the data and show text files. They keep the shell state
// (DataFileName, the stream, the data window) and FitsDone consistent:
// either a file is loaded with its stream and window, or none is.

#include <string>

#include "shell/shell_state.h"

namespace shell {

// Makes the named existing file the loaded data file, with its window.
// "Unable to open file" / "Empty file" leave no file loaded. True when loaded.
bool OpenDataFile(ShellState& state, const std::string& name);
void CloseDataFile(ShellState& state);

void CreateCommand(ShellState& state);
void LoadCommand(ShellState& state);
void LoadAndFitCommand(ShellState& state);
// Runs the fitting engine on the loaded file; true when it completed on data
// that are not constant (FitsDone).
bool PerformFitsCommand(ShellState& state);
void OutputTextCommand(ShellState& state);
void ViewTextCommand();

// The name of the text copy of a data file: its directory and name with
// the extension ".OUT".
std::string TextCopyName(const std::string& data_file);
// Writes the text copy; "" on success, else what failed.
std::string WriteTextCopy(const std::string& data_file, const std::string& text_file);

}  // namespace shell
