#pragma once
// Key codes as the PC keyboard service returns them: the scan code in the
// high byte and the character (code page 437) in the low byte, 0 for
// function, cursor and Alt keys. The viewer's key tables are written in
// these codes, e.g. F1 = 0x3B00, Alt-F1 = 0x6800, Esc = 0x011B,
// 'z' = 0x2C7A, 'Z' = 0x2C5A.

#include <cstdint>

namespace gfx {

using KeyCode = std::uint16_t;

constexpr std::uint8_t ScanOf(KeyCode k) { return static_cast<std::uint8_t>(k >> 8); }
constexpr std::uint8_t CharOf(KeyCode k) { return static_cast<std::uint8_t>(k & 0xFF); }
constexpr KeyCode MakeKey(std::uint8_t scan, std::uint8_t ch) { return static_cast<KeyCode>(scan << 8 | ch); }

// Scan code of the key that types an ASCII character on a US keyboard
// (0 for characters no key types).
constexpr std::uint8_t UsScanOf(char c) {
  constexpr char kRows[] =
      "\x02" "1!\x03" "2@\x04" "3#\x05" "4$\x06" "5%\x07" "6^\x08" "7&\x09" "8*\x0A" "9(\x0B" "0)"
      "\x0C" "-_\x0D" "=+\x1A" "[{\x1B" "]}\x27" ";:\x28" "'\"\x29" "`~\x2B" "\\|\x33" ",<\x34" ".>\x35" "/?"
      "\x10" "qQ\x11" "wW\x12" "eE\x13" "rR\x14" "tT\x15" "yY\x16" "uU\x17" "iI\x18" "oO\x19" "pP"
      "\x1E" "aA\x1F" "sS\x20" "dD\x21" "fF\x22" "gG\x23" "hH\x24" "jJ\x25" "kK\x26" "lL"
      "\x2C" "zZ\x2D" "xX\x2E" "cC\x2F" "vV\x30" "bB\x31" "nN\x32" "mM\x39" "  ";
  for (int i = 0; kRows[i] != 0; i += 3)
    if (kRows[i + 1] == c || kRows[i + 2] == c) return static_cast<std::uint8_t>(kRows[i]);
  return 0;
}

// The code of the key that types `c` (unshifted or shifted), e.g.
// CharKey('z') == 0x2C7A, CharKey('?') == 0x353F.
constexpr KeyCode CharKey(char c) { return MakeKey(UsScanOf(c), static_cast<std::uint8_t>(c)); }

namespace keys {
inline constexpr KeyCode Esc = 0x011B;
inline constexpr KeyCode Enter = 0x1C0D;
inline constexpr KeyCode CtrlEnter = 0x1C0A;
inline constexpr KeyCode Backspace = 0x0E08;
inline constexpr KeyCode Tab = 0x0F09;
inline constexpr KeyCode ShiftTab = 0x0F00;
inline constexpr KeyCode Space = 0x3920;

inline constexpr KeyCode F1 = 0x3B00, F2 = 0x3C00, F3 = 0x3D00, F4 = 0x3E00, F5 = 0x3F00;
inline constexpr KeyCode F6 = 0x4000, F7 = 0x4100, F8 = 0x4200, F9 = 0x4300, F10 = 0x4400;
inline constexpr KeyCode F11 = 0x8500, F12 = 0x8600;
inline constexpr KeyCode AltF1 = 0x6800, AltF2 = 0x6900, AltF3 = 0x6A00, AltF4 = 0x6B00, AltF5 = 0x6C00;
inline constexpr KeyCode AltF6 = 0x6D00, AltF7 = 0x6E00, AltF8 = 0x6F00, AltF9 = 0x7000, AltF10 = 0x7100;

inline constexpr KeyCode Home = 0x4700, Up = 0x4800, PgUp = 0x4900, Left = 0x4B00, Right = 0x4D00;
inline constexpr KeyCode End = 0x4F00, Down = 0x5000, PgDn = 0x5100, Ins = 0x5200, Del = 0x5300;
inline constexpr KeyCode CtrlLeft = 0x7300, CtrlRight = 0x7400, CtrlEnd = 0x7500, CtrlPgDn = 0x7600;
inline constexpr KeyCode CtrlHome = 0x7700, CtrlPgUp = 0x8400, CtrlUp = 0x8D00, CtrlDown = 0x9100;

inline constexpr KeyCode AltX = 0x2D00, AltY = 0x1500;
}  // namespace keys

}  // namespace gfx
