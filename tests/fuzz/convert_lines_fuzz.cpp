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

  convert::Format format;
  std::string error;
  if (!convert::ParseFormat(format_text, format, error)) format = convert::Format();

  convert::LineConverter converter(format);
  qx::DataPair pair;
  while (!rest.empty()) {
    end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    error.clear();
    const auto result = converter.Take(line, pair, error);
    if (result == convert::LineConverter::Result::kEnd) break;
    if (result == convert::LineConverter::Result::kError) {
      if (error.empty()) std::abort();
      (void)convert::Printable(line);
    }
    long double value = 0;
    (void)convert::ParseNumber(line, format.decimal_mark, value);
  }
  return 0;
}
