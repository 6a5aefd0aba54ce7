// Help files: malformed content is never an error, and every link lies
// within its topic's lines.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tui/help.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tui::HelpFile file = tui::HelpFile::Parse(text);
  for (const tui::HelpTopic& topic : file.topics()) {
    if (file.find(topic.context) == nullptr) std::abort();
    for (const tui::HelpLink& link : topic.links) {
      if (link.line < 0 || static_cast<std::size_t>(link.line) >= topic.lines.size()) std::abort();
      if (link.column < 0 || link.length < 0) std::abort();
      (void)file.find(link.target);
    }
  }
  return 0;
}
