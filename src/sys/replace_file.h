#pragma once
// Replacing a file with a complete new copy without ever losing the old one.

#include <string>

namespace sys {

// Makes the finished file `source` the new `target`: flushes it to disk,
// then renames it over `target`. When the rename is refused because the two
// lie on different file systems, copies it into a temporary file beside
// `target`, flushes that and renames it instead (then removes `source`).
// On any failure `target` keeps its old contents and the reason is returned
// (naming the file concerned when that is not `target`: the caller names
// the target itself); an empty string means success.
std::string ReplaceFile(const std::string& source, const std::string& target);

}  // namespace sys
