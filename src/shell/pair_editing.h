#pragma once
// The pair commands of the data window: change, add, add in a loop, delete.
// Additions and changes are written in place through the data stream; a
// deletion goes through the work file. Each of them reports a write that
// failed; an invalid number is dropped without a message.

#include <cstdint>

#include "shell/shell_state.h"

namespace shell {

// Edits pair `index` (0-based) in the "Change Pair:" dialog. Writes only
// when OK closed it, a text changed and both texts are numbers; then clears
// FitsDone. True when it wrote.
bool ChangePair(ShellState& state, std::int64_t index);

// The "Add Pair:" dialog: appends the pair when both texts are numbers.
// Returns the command that closed the dialog (tui::cmd::Ok or Cancel).
int AddPair(ShellState& state);

// AddPair again and again until the user cancels.
void AddLoop(ShellState& state, const std::function<void()>& after_each);

// Removes pair `index` through the work file. Clears FitsDone.
void DeletePair(ShellState& state, std::int64_t index);

}  // namespace shell
