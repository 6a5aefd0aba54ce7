/*
 * Gathers every environment variable the program uses into one ProgramEnvironment. An unset
 * variable reads as an empty string, so no field holds a null pointer.
 */
#include "app/environment.h"

#include <cstdlib>

#include "sys/run_program.h"

namespace qx {
namespace {

// The variable's value; empty when it is unset.
std::string Value(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

bool IsSet(const char* name) { return !Value(name).empty(); }

}  // namespace

ProgramEnvironment ReadProgramEnvironment() {
  ProgramEnvironment env;
  gfx::DisplaySettings& display = env.graphics.display;
  display.headless_script = Value("QX515_HEADLESS");
  display.headless_out = Value("QX515_HEADLESS_OUT");
  display.x11 = IsSet("DISPLAY");
  display.wayland = IsSet("WAYLAND_DISPLAY");
  display.driver_chosen = IsSet("SDL_VIDEODRIVER");
  // Port numbers start at 1 and slots at 0: QX515_LPT3, for example, fills named[2].
  for (int lpt = 1; lpt <= gfx::kPrinterPorts; ++lpt)
    env.graphics.printers.named[static_cast<std::size_t>(lpt - 1)] = Value(("QX515_LPT" + std::to_string(lpt)).c_str());

  env.shell.interpreter = sys::CommandInterpreter(Value("COMSPEC"), Value("SHELL"));
  env.shell.search_path = Value("PATH");
  // HOME is copied only when set; otherwise env.shell.home keeps the value it was constructed
  // with.
  if (const char* home = std::getenv("HOME")) env.shell.home = home;
  env.temp_dir = Value("TMPDIR");
  return env;
}

}  // namespace qx
