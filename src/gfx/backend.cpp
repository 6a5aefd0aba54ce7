#include "gfx/backend.h"


#include "gfx/headless_backend.h"
#include "gfx/sdl_backend.h"

namespace gfx {

// Picks the back end from the display settings: a non-empty headless script gives the scripted
// back end, its load error prefixed with the variable's name; otherwise an SDL window is opened
// and its failure passed on unchanged.
base::Result<std::unique_ptr<Backend>> OpenBackend(const std::string& title, const DisplaySettings& display) {
  if (!display.headless_script.empty()) {
    base::Result<std::unique_ptr<HeadlessBackend>> headless =
        HeadlessBackend::FromFiles(display.headless_script, display.headless_out);
    if (!headless) return base::Error("QX515_HEADLESS: " + headless.error());
    return std::unique_ptr<Backend>(std::move(headless).value());
  }
  base::Result<std::unique_ptr<SdlBackend>> sdl = SdlBackend::Open(title, display);
  if (!sdl) return sdl.failure();
  return std::unique_ptr<Backend>(std::move(sdl).value());
}

}  // namespace gfx
