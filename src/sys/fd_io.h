#pragma once
// Whole reads and writes on file descriptors: the loops around short
// transfers and interrupted calls that every caller would otherwise repeat.

#include <sys/types.h>

#include <cstddef>
#include <optional>

namespace sys {

// Writes all `size` bytes. False with errno set when the file took less
// (ENOSPC when it accepted nothing without saying why).
bool WriteAll(int fd, const void* data, std::size_t size);

// Writes all `size` bytes at `offset`, leaving the file position alone.
bool PwriteAll(int fd, const void* data, std::size_t size, off_t offset);

// Reads up to `size` bytes at `offset`, stopping only at the end of the
// file; nullopt with errno set on an error.
std::optional<std::size_t> PreadFull(int fd, void* data, std::size_t size, off_t offset);

}  // namespace sys
