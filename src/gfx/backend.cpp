#include "gfx/backend.h"

#include <cstdlib>
#include <stdexcept>

#include "gfx/headless_backend.h"
#include "gfx/sdl_backend.h"

namespace gfx {

OpenedBackend OpenBackend(const std::string& title) {
  OpenedBackend result;
  const char* script = std::getenv("QX515_HEADLESS");
  if (script && *script) {
    const char* out = std::getenv("QX515_HEADLESS_OUT");
    try {
      result.backend = HeadlessBackend::FromFiles(script, out ? out : "");
    } catch (const std::exception& e) {
      result.error = std::string("QX515_HEADLESS: ") + e.what();
    }
    return result;
  }
  result.backend = SdlBackend::Open(title, result.error);
  return result;
}

}  // namespace gfx
