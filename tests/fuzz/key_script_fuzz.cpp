// Key scripts: parsed or refused with a reason, and every code read has a
// name that reads back as the same code.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gfx/key_names.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const base::Result<std::vector<gfx::KeyCode>> keys = gfx::ParseKeyScript(text, "fuzz");
  if (!keys && keys.error().empty()) std::abort();
  if (keys) {
    for (const gfx::KeyCode code : *keys) {
      const auto back = gfx::ParseKeyName(gfx::KeyName(code));
      if (!back || *back != code) std::abort();
    }
  }
  (void)gfx::ParseKeyName(text);
  return 0;
}
