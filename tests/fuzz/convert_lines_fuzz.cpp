// Text lines through the converter. The input's first line is the format
// string (the defaults when it does not parse), every further line a line
// of the text file.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fields.h"
#include "format.h"
#include "line_converter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::size_t end = rest.find('\n');
  const std::string_view format_text = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);

  const base::Result<convert::Format> parsed = convert::ParseFormat(format_text);
  const convert::Format format = parsed ? *parsed : convert::Format();

  convert::LineConverter converter(format);
  while (!rest.empty()) {
    end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const base::Result<convert::LineConverter::Taken> taken = converter.Take(line);
    if (taken && taken->kind == convert::LineConverter::Kind::kEnd) break;
    if (!taken) {
      if (taken.error().empty()) std::abort();
      (void)convert::Printable(line);
    }
    (void)convert::ParseNumber(line, format.decimal_mark);
  }
  return 0;
}
