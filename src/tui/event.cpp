/*
 * Builds a key's readable name: the Alt bit becomes an "Alt-" prefix, then the rest is named as a
 * special key, function key, Ctrl letter or character.
 */
#include "tui/event.h"

#include "tui/text.h"

namespace tui::key {

std::string Name(KeyCode k) {
  std::string prefix;
  if (IsAlt(k)) {
    prefix = "Alt-";
    k &= ~kAltBit;
  }
  static const char* const kNames[] = {"Enter", "Esc", "Tab", "Shift-Tab", "Backspace", "Ins", "Del",
                                       "Home", "End", "PgUp", "PgDn", "Ctrl-PgUp", "Ctrl-PgDn", "Up",
                                       "Down", "Left", "Right", "Ctrl-Left", "Ctrl-Right", "Ctrl-Home",
                                       "Ctrl-End"};
  // kNames must follow the enum order from Enter to CtrlEnd.
  if (k >= Enter && k <= CtrlEnd) return prefix + kNames[k - Enter];
  if (k >= F1 && k <= F12) return prefix + "F" + std::to_string(k - F1 + 1);
  if (k >= 1 && k <= 26) return prefix + "Ctrl-" + static_cast<char>('A' + k - 1);
  // Letters are upper-cased only after the Alt prefix: Alt('x') gives "Alt-X", plain 'x' stays
  // "x".
  if (k >= 'a' && k <= 'z' && !prefix.empty()) return prefix + static_cast<char>(k - 32);
  return prefix + ToUtf8(static_cast<char32_t>(k));
}

}  // namespace tui::key
