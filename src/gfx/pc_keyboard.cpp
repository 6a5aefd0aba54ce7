/*
 * Gives the code the PC keyboard service returns for a scan code held with Shift, Ctrl or Alt.
 * F1..F10 codes are computed from an offset per modifier, the other control keys come from a table
 * with one column per modifier, and character keys get codes only under Ctrl or Alt. UsShifted
 * gives the character Shift types on a US layout.
 */
#include "gfx/pc_keyboard.h"

namespace gfx {
namespace {

struct ControlRow {
  std::uint8_t scan;
  // A zero entry means that combination gives no code, which ModifiedKeyCode returns as nullopt.
  KeyCode normal, shift, ctrl, alt;  // 0: nothing is returned
};

constexpr ControlRow kControlKeys[] = {
    {scan::Esc, 0x011B, 0x011B, 0x011B, 0x0100},   {scan::Backspace, 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    {scan::Tab, 0x0F09, 0x0F00, 0x9400, 0xA500},   {scan::Enter, 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    {scan::F11, 0x8500, 0x8700, 0x8900, 0x8B00},   {scan::F12, 0x8600, 0x8800, 0x8A00, 0x8C00},
    {scan::Home, 0x4700, 0x4700, 0x7700, 0x9700},  {scan::Up, 0x4800, 0x4800, 0x8D00, 0x9800},
    {scan::PgUp, 0x4900, 0x4900, 0x8400, 0x9900},  {scan::Left, 0x4B00, 0x4B00, 0x7300, 0x9B00},
    {scan::Right, 0x4D00, 0x4D00, 0x7400, 0x9D00}, {scan::End, 0x4F00, 0x4F00, 0x7500, 0x9F00},
    {scan::Down, 0x5000, 0x5000, 0x9100, 0xA000},  {scan::PgDn, 0x5100, 0x5100, 0x7600, 0xA100},
    {scan::Ins, 0x5200, 0x5200, 0x9200, 0xA200},   {scan::Del, 0x5300, 0x5300, 0x9300, 0xA300},
};

constexpr bool IsFunctionKey(std::uint8_t s) { return s >= scan::F1 && s <= scan::F10; }

// Alt takes precedence over Ctrl, and Ctrl over Shift, as on the PC.
KeyCode Pick(const ControlRow& row, KeyMods m) {
  if (m.alt) return row.alt;
  if (m.ctrl) return row.ctrl;
  if (m.shift) return row.shift;
  return row.normal;
}

}  // namespace

bool IsControlKey(std::uint8_t s) {
  if (IsFunctionKey(s)) return true;
  for (const ControlRow& row : kControlKeys)
    if (row.scan == s) return true;
  return false;
}

std::optional<KeyCode> ModifiedKeyCode(std::uint8_t s, char us_char, KeyMods m) {
  if (IsFunctionKey(s)) {
    const int i = s - scan::F1;
    // The code is the block start plus the key's index: Alt-F1 gives 0x68 + 0 = 0x6800, and
    // Shift-F3 gives 0x54 + 2, which is 0x5600.
    const int base = m.alt ? 0x68 : m.ctrl ? 0x5E : m.shift ? 0x54 : scan::F1;
    return MakeKey(static_cast<std::uint8_t>(base + i), 0);
  }
  for (const ControlRow& row : kControlKeys)
    if (row.scan == s) {
      const KeyCode k = Pick(row, m);
      return k ? std::optional<KeyCode>(k) : std::nullopt;
    }
  if (m.alt) {
    // Digits 1..9 map to consecutive scan bytes: Alt-1 gives 0x7800 and Alt-9 gives 0x8000.
    if (us_char >= '1' && us_char <= '9') return MakeKey(static_cast<std::uint8_t>(0x78 + (us_char - '1')), 0);
    if (us_char == '0') return 0x8100;
    if (us_char == '-') return 0x8200;
    if (us_char == '=') return 0x8300;
    if (us_char == ' ') return keys::Space;
    // Any other character key under Alt keeps its scan code with character 0; Alt-x, with scan
    // 0x2D, gives 0x2D00.
    return MakeKey(s, 0);
  }
  if (m.ctrl) {
    // Letters give control characters 1..26; Ctrl-a, with scan 0x1E, gives 0x1E01.
    if (us_char >= 'a' && us_char <= 'z') return MakeKey(s, static_cast<std::uint8_t>(us_char - 'a' + 1));
    switch (us_char) {
      case '[': return 0x1A1B;
      case ']': return 0x1B1D;
      case '\\': return 0x2B1C;
      case '-': return 0x0C1F;
      case '6': return 0x071E;
      case '2': return 0x0300;
      case ' ': return keys::Space;
      default: return std::nullopt;
    }
  }
  // A character key without Ctrl or Alt, Shift included, gives nullopt; its plain code is CharKey
  // of the typed character.
  return std::nullopt;
}

char UsShifted(char c, bool shift) {
  if (!shift) return c;
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  // kFrom and kTo pair by position; a character in neither, including one already shifted, comes
  // back unchanged.
  constexpr char kFrom[] = "1234567890-=[];'`\\,./";
  constexpr char kTo[] = "!@#$%^&*()_+{}:\"~|<>?";
  for (int i = 0; kFrom[i]; ++i)
    if (kFrom[i] == c) return kTo[i];
  return c;
}

}  // namespace gfx
