#pragma once
// Private to printer_port.cpp: opening a printer's device file and writing
// to it without SIGPIPE.

#include <cstddef>
#include <cstdint>
#include <string>

namespace sys::detail {

// Opens `path` for writing; `create` allows making a missing file (appended
// to). A FIFO without a reader fails at once instead of blocking. Returns
// the descriptor, or -1 with errno set.
int OpenPrinterDevice(const std::string& path, bool create);

// Writes all `size` bytes; false with errno set on the first failure.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size);

}  // namespace sys::detail
