// Format strings of the converter, as given and as read from a format file.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fields.h"
#include "format.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const base::Result<convert::Format> format = convert::ParseFormat(text)) {
    // An accepted format must describe columns the splitter can use.
    if (format->x_column < 0 || format->x_column > convert::kMaxColumn || format->y_column < 1 ||
        format->y_column > convert::kMaxColumn || format->skip_lines < 0)
      std::abort();
    (void)convert::SplitColumns("1 2,3;\"4 5\"\t6", *format);
  } else if (format.error().empty()) {
    std::abort();  // a refusal always says why
  }

  const base::Result<convert::Format> from_file = convert::ReadFormatFile(fuzz::Scratch().Hold(data, size));
  if (!from_file && from_file.error().empty()) std::abort();
  return 0;
}
