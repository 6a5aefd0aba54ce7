#pragma once
// The work file: a complete new copy of the data, written in the current
// directory and then put in the data file's place.
//
// The data file is replaced only once its new copy is complete and on disk;
// when that cannot be done the old data file stays as it was, the user is
// told why, and the data stream is reopened on it.

#include <cstdint>
#include <string>

#include "shell/shell_state.h"

namespace shell {

// Writes the data file without pair `index` (0-based) to the work file.
// "" on success, else what failed (the work file is then removed).
std::string WriteWorkFileWithout(const std::string& data_file, std::int64_t index);

// Replaces the data file by the work file and reopens state.stream on it.
// True when the data file now holds the work file's pairs; false after an
// error box that says what failed (the data file is unchanged, and the work
// file is removed).
bool CommitWorkFile(ShellState& state);

}  // namespace shell
