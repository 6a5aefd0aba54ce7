// Key scripts: parsed or refused with KeyScriptError, and every code read
// has a name that reads back as the same code.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gfx/key_names.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    for (const gfx::KeyCode code : gfx::ParseKeyScript(text, "fuzz")) {
      const auto back = gfx::ParseKeyName(gfx::KeyName(code));
      if (!back || *back != code) std::abort();
    }
  } catch (const gfx::KeyScriptError&) {
  }
  (void)gfx::ParseKeyName(text);
  return 0;
}
