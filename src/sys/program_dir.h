#pragma once
// Where the program's own files live: the settings files, the help file and
// the converter are kept beside the executable.

#include <string>

namespace sys {

// The directory of the running executable with a trailing '/', taken from
// /proc/self/exe once and cached. Falls back to "./" if it cannot be read.
const std::string& ProgramDir();

// For tests: make ProgramDir() answer `dir` (a trailing '/' is added).
void SetProgramDirForTesting(const std::string& dir);

}  // namespace sys
