#pragma once
// Replacing a file with a complete new copy without ever losing the old one,
// and without changing which file the user's name reaches.

#include <string>

#include "base/result.h"

namespace sys {

// Makes the finished file `source` the new content of `target`.
//
// The file replaced is the one `target` reaches: when `target` is a
// symbolic link, the link stays and the file it points to gets the new
// content. The new file takes the old one's mode and owner. `source` is
// flushed to disk first; it then takes the old file's place by a rename
// (through a private copy beside the old file when the two lie on different
// file systems), so a crash leaves the old or the new content whole.
//
// A file with other hard links, one whose owner a new file could not keep,
// or one in a directory we cannot write is rewritten in place instead, from
// the copy on disk; should that fail half way, `source` is kept as the one
// whole new copy and the message names it.
//
// On success `source` is gone. A failure gives the reason, naming the file;
// `target` keeps its old content unless the message says otherwise, and
// `source` is removed unless the message names it.
base::Result<> ReplaceFile(const std::string& source, const std::string& target);

}  // namespace sys
