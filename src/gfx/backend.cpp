#include "gfx/backend.h"

#include <cstdlib>

#include "gfx/headless_backend.h"
#include "gfx/sdl_backend.h"

namespace gfx {

base::Result<std::unique_ptr<Backend>> OpenBackend(const std::string& title) {
  const char* script = std::getenv("QX515_HEADLESS");
  if (script && *script) {
    const char* out = std::getenv("QX515_HEADLESS_OUT");
    base::Result<std::unique_ptr<HeadlessBackend>> headless = HeadlessBackend::FromFiles(script, out ? out : "");
    if (!headless) return base::Error("QX515_HEADLESS: " + headless.error());
    return std::unique_ptr<Backend>(std::move(headless).value());
  }
  base::Result<std::unique_ptr<SdlBackend>> sdl = SdlBackend::Open(title);
  if (!sdl) return sdl.failure();
  return std::unique_ptr<Backend>(std::move(sdl).value());
}

}  // namespace gfx
