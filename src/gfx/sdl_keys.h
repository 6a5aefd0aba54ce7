#pragma once
// Turns SDL keyboard events into KeyCodes.
//
// SDL reports a key press (the physical key and the modifiers) and, for keys
// that type something, a separate text event with the typed character.
// The code needs both: the scan code comes from the key, the character
// from the text (so layouts and Shift are honoured). A key that types
// nothing, or is held with Ctrl or Alt, gives its code at once and the
// text event that may follow it is dropped. A character key waits for its
// text event; if none has come by the end of a batch of events, the
// character the key has on a US keyboard is used. Text without a key
// press (an input method) gets the scan code of the US key that types it.
// The modifier keys' own events give nothing.

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "gfx/keys.h"

namespace gfx {

class SdlKeyTranslator {
 public:
  // Appends the codes `event` completes (none for most events).
  void Feed(const SDL_Event& event, std::vector<KeyCode>& out);
  // Ends a batch: a character key still waiting for its text is given
  // with its US character.
  void EndBatch(std::vector<KeyCode>& out);

 private:
  struct Pending {
    std::uint8_t scan;
    char fallback;
  };
  void KeyDown(const SDL_KeyboardEvent& key, std::vector<KeyCode>& out);
  void Text(const char* utf8, std::vector<KeyCode>& out);

  std::optional<Pending> pending_;
  bool drop_text_ = false;
};

}  // namespace gfx
