#pragma once
// Opening and creating files in directories that other users may write to.
//
// A name the program opens for its own data may have been taken over by
// someone else: a symbolic link to another file, a FIFO that never answers,
// a device. These calls never write through such an entry and never block on
// opening one; a refusal names the file and why, in one line fit to show.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>

#include "base/result.h"
#include "base/unique_fd.h"

namespace sys {

// Why a file of this type cannot hold data: "" for a regular file, else
// e.g. "is a FIFO, not a regular file".
std::string NotRegularReason(mode_t mode);

// Opens an existing regular file (flags: O_RDONLY or O_RDWR) and gives its
// descriptor. The open does not block on a FIFO or
// device and does not make a terminal ours; such a file is closed again and
// refused. A failure says "<path>: <reason>", with the system's error
// number as its code (EINVAL for a file that is not a regular one).
// `st`, when given, receives the file's status at open.
base::Result<base::UniqueFd> OpenRegularFile(const std::string& path, int flags, struct stat* st = nullptr);

// Creates `path` new and empty for writing, never through an existing
// entry. With `replace_own` an old regular file of this user in its place
// is removed first; anything else there (a link, a FIFO, a device, another
// user's file) is left alone and refused. Gives the descriptor.
base::Result<base::UniqueFd> CreateNewFile(const std::string& path, mode_t mode, bool replace_own);

// A file created under a name of its own, open for writing.
struct UniqueFile {
  base::UniqueFd fd;
  std::string path;
};

// Creates a private (0600) file "<dir>/<prefix>XXXXXX<suffix>" under a name
// nobody else holds. A failure carries the system's error number.
base::Result<UniqueFile> CreateUniqueFile(const std::string& dir, const std::string& prefix,
                                          const std::string& suffix);

// Removes `path` only when it is a regular file owned by this user; true
// when it is gone (or was never there).
bool RemoveOwnRegularFile(const std::string& path);

// Writes `bytes` at the start of a small file (a settings file) and, with
// `cut`, ends the file there: an existing regular file is rewritten in place
// (keeping its owner, mode and links), a missing one is created; anything
// else is refused.
base::Result<> WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes, bool cut = true);

}  // namespace sys
