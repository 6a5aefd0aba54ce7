#pragma once
// The checks before any change of the loaded data file, and the one step of
// Undo.
//
// A change is refused, with a message that says why, when the file could be
// opened for reading only, or when another program removed, replaced or
// changed it since it was loaded or last written here: the user has not seen
// the pairs a change would now land on, and may reload the file.
//
// Undo keeps one copy of the data as it was before the last Delete, Change
// or Reduce (a private file in the current directory) until the next change,
// another file, or the end of the program.

#include <memory>
#include <string>

#include "shell/shell_state.h"

namespace shell {

// True when the loaded file may be changed now; false after the message
// (and, when the file changed under the program and the user asked for it, a
// reload of the file queued as kCmdReloadData).
bool MayChangeDataFile(ShellState& state);

// Keeps a copy of the loaded file for Undo, replacing the previous copy.
// True when kept; false after asking whether to change the file without a
// copy and being told no.
bool KeepUndoCopy(ShellState& state);

// Forgets the Undo copy (a change that Undo cannot take back, another file).
void DropUndoCopy(ShellState& state);

// Data ▸ Undo: puts the copy back in the data file's place.
void UndoCommand(ShellState& state);

}  // namespace shell
