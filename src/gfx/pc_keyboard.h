#pragma once
// What the PC keyboard service returns for a key pressed with modifiers:
// the rules that turn a scan code, the Shift/Ctrl/Alt state and the typed
// character into a KeyCode. Back ends that see physical keys (the SDL
// window) map them to PC scan codes and ask here.

#include <cstdint>
#include <optional>

#include "gfx/keys.h"

namespace gfx {

struct KeyMods {
  bool shift = false, ctrl = false, alt = false;
};

// Scan codes of keys that type no character.
namespace scan {
inline constexpr std::uint8_t Esc = 0x01, Backspace = 0x0E, Tab = 0x0F, Enter = 0x1C, Space = 0x39;
inline constexpr std::uint8_t F1 = 0x3B, F10 = 0x44, F11 = 0x57, F12 = 0x58;
inline constexpr std::uint8_t Home = 0x47, Up = 0x48, PgUp = 0x49, Left = 0x4B, Center = 0x4C, Right = 0x4D;
inline constexpr std::uint8_t End = 0x4F, Down = 0x50, PgDn = 0x51, Ins = 0x52, Del = 0x53;
inline constexpr std::uint8_t PadStar = 0x37, PadMinus = 0x4A, PadPlus = 0x4E, Slash = 0x35;
}  // namespace scan

// True for the keys whose code does not depend on a typed character
// (Esc, Backspace, Tab, Enter, F1-F12, the cursor block, Ins, Del).
bool IsControlKey(std::uint8_t scan);

// The code of a control key, or of a character key held with Ctrl or Alt
// (character keys are named by the unshifted US character `us_char`).
// nullopt when the service gives nothing for that combination.
std::optional<KeyCode> ModifiedKeyCode(std::uint8_t scan, char us_char, KeyMods mods);

// The US-layout character of a character key: `us_char` is the unshifted
// one; Shift (or Caps Lock for letters, which the caller folds into
// `shift`) gives the shifted one.
char UsShifted(char us_char, bool shift);

}  // namespace gfx
