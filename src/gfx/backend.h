#pragma once
// Where the screen goes and where keys come from: the SDL window, or the
// headless back end driven by a key script.
//
// Choosing a back end (OpenBackend; the program fills DisplaySettings from
// its environment)
// - QX515_HEADLESS=<script file>: the headless back end. The script is a
//   list of key names (see key_names.h), e.g. "F2 z Z [ { / ? Ins Del Left
//   C-Left Esc Enter". Each time the program waits for a key, the screen
//   then in use (graphics 640x480 or text 640x400) is written as an
//   indexed PNG "frame-0001.png", "frame-0002.png", ... into the directory
//   QX515_HEADLESS_OUT (created if missing; no pictures when unset), a line
//   "<file> <key given next>" is added to "frames.txt" there, and the next
//   key of the script is given. When the script has run out, the keys
//   given are Esc, Enter, Esc, Enter, ... so that every page and the viewer
//   close and the program never hangs; after 1000 of those Wait throws
//   KeyScriptEnded, as the program is then stuck waiting for keys, and the
//   program ends with exit status 3.
// - Otherwise an SDL window (needs a display, e.g. DISPLAY). Without one,
//   OpenBackend fails with a message meant to be shown to the user.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/result.h"
#include "gfx/keys.h"
#include "gfx/surface.h"

namespace gfx {

// The program cannot go on: it waits for keys a script no longer gives.
struct KeyScriptEnded : std::runtime_error {
  KeyScriptEnded() : std::runtime_error("the key script has ended and the program still waits for keys; stopping") {}
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Makes `frame` visible (no effect headless).
  virtual void Show(const Surface& frame) = 0;
  // Appends the keys that have arrived, without waiting.
  virtual void Poll(std::vector<KeyCode>& keys) = 0;
  // Shows `frame` and waits until at least one key has been appended.
  // A scripted back end throws KeyScriptEnded when it has none left.
  virtual void Wait(const Surface& frame, std::vector<KeyCode>& keys) = 0;
  // The program stops using the display for a while (the window is hidden
  // until the next Show or Wait).
  virtual void Hide() {}
  // Keys come from a script, given only when the program waits: nothing
  // happens in real time.
  virtual bool Scripted() const { return false; }
};

// What the environment says about the display.
struct DisplaySettings {
  std::string headless_script;  // QX515_HEADLESS; empty: a window
  std::string headless_out;     // QX515_HEADLESS_OUT; empty: no pictures
  bool x11 = false;             // DISPLAY is set
  bool wayland = false;         // WAYLAND_DISPLAY is set
  bool driver_chosen = false;   // SDL_VIDEODRIVER is set: SDL goes by it
};

// `title` names the window. A failure is one line to show the user.
base::Result<std::unique_ptr<Backend>> OpenBackend(const std::string& title, const DisplaySettings& display);

}  // namespace gfx
