#pragma once
// The directory of the running executable, where the program's own files
// (settings, help, converter) live.

#include <string>

namespace graph {

// The directory of /proc/self/exe with a trailing '/'; "./" when the link
// cannot be read.
std::string ProgramDir();

}  // namespace graph
