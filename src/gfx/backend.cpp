#include "gfx/backend.h"

#include <cstdlib>
#include <stdexcept>

#include "gfx/headless_backend.h"
#include "gfx/sdl_backend.h"

namespace gfx {

base::Result<std::unique_ptr<Backend>> OpenBackend(const std::string& title) {
  const char* script = std::getenv("QX515_HEADLESS");
  if (script && *script) {
    const char* out = std::getenv("QX515_HEADLESS_OUT");
    try {
      return std::unique_ptr<Backend>(HeadlessBackend::FromFiles(script, out ? out : ""));
    } catch (const std::exception& e) {
      return base::Error(std::string("QX515_HEADLESS: ") + e.what());
    }
  }
  base::Result<std::unique_ptr<SdlBackend>> sdl = SdlBackend::Open(title);
  if (!sdl) return sdl.failure();
  return std::unique_ptr<Backend>(std::move(sdl).value());
}

}  // namespace gfx
