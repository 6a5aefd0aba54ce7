#pragma once
// Private to printer_port.cpp: opening a printer's device file and writing
// to it without SIGPIPE.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace gfx::detail {

// Opens `path` for writing; `create` allows making a missing file (appended
// to). A FIFO without a reader fails at once instead of blocking; a FIFO or
// device stays non-blocking, so that a write that waits can be given up.
// Returns the descriptor, or -1 with errno set.
int OpenPrinterDevice(const std::string& path, bool create);

// Writes all `size` bytes, waiting while the device takes nothing; while it
// waits `abandon` (when set) is asked every 100 ms, and true gives up with
// errno ECANCELED. False with errno set on the first failure.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size, const std::function<bool()>& abandon = {});

}  // namespace gfx::detail
