#include "gfx/backend.h"

#include <stdexcept>

#include "gfx/headless_backend.h"
#include "gfx/sdl_backend.h"

namespace gfx {

OpenedBackend OpenBackend(const std::string& title, const DisplaySettings& display) {
  OpenedBackend result;
  if (!display.headless_script.empty()) {
    try {
      result.backend = HeadlessBackend::FromFiles(display.headless_script, display.headless_out);
    } catch (const std::exception& e) {
      result.error = std::string("QX515_HEADLESS: ") + e.what();
    }
    return result;
  }
  result.backend = SdlBackend::Open(title, display, result.error);
  return result;
}

}  // namespace gfx
