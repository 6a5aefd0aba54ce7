#pragma once
// The file commands: open, create and close data files, run the fits, write
// the text copy of the data and show text files. They keep the shell state
// (DataFileName, the stream, the data window) and FitsDone consistent:
// either a file is loaded with its stream and window, or none is.

#include <string>

#include "shell/shell_state.h"

namespace shell {

// Makes the named existing file the loaded data file, with its window.
// "Unable to open file" / "Empty file" (with the name, and the reason) leave
// the file loaded before, if any, as it was. True when loaded.
bool OpenDataFile(ShellState& state, const std::string& name);
void CloseDataFile(ShellState& state);

void CreateCommand(ShellState& state);
void LoadCommand(ShellState& state);
void LoadAndFitCommand(ShellState& state);
// Runs the fitting engine on the loaded file; true when it completed on data
// that are not constant (FitsDone).
bool PerformFitsCommand(ShellState& state);
void OutputTextCommand(ShellState& state);
void ViewTextCommand(const ShellState& state);

// The name of the text copy of a data file: its directory and name with
// the extension ".OUT" (an existing copy's own spelling of it, run1.out).
std::string TextCopyName(const std::string& data_file);
// Writes the text copy; "" on success, else the system's reason (naming the
// data file when that could not be read).
std::string WriteTextCopy(const std::string& data_file, const std::string& text_file);

}  // namespace shell
