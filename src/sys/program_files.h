#pragma once
// The program's read-only files (the help file, the converter) where an
// installation puts them.

#include <string>

namespace sys {

// The first of dir + name (the build tree, or a copy of the program with
// its files beside it) and dir + "../share/qx515/" + name (the layout
// `cmake --install` makes: bin/ and share/qx515/) that exists; the name
// beside the program when neither does, so that a message about it names
// the usual place. `dir` ends in '/'; by default the program's directory.
std::string ProgramFile(const std::string& name, const std::string& dir);
std::string ProgramFile(const std::string& name);

}  // namespace sys
