// Text helpers: UTF-8 conversion, code page 437, and the "~X~" hot-key marks.
//
// All strings in the framework's API are UTF-8. Every code point occupies one
// screen cell. Malformed UTF-8 never fails: each bad byte becomes U+FFFD.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tui {

std::u32string FromUtf8(std::string_view s);
std::string ToUtf8(std::u32string_view s);
std::string ToUtf8(char32_t c);
// Number of code points (= screen cells) in a UTF-8 string.
int CellWidth(std::string_view s);

// Code page 437 (the PC's text-mode character set) to Unicode. Control codes
// 1-31 and 127 give their graphic forms (☺ ▲ ▼ ◄ ► ...), as the text screen
// shows them; 0 gives a blank.
char32_t Cp437ToUnicode(std::uint8_t c);
// A string of code page 437 bytes as UTF-8.
std::string Cp437ToUtf8(std::string_view bytes);

// Frequently used code page 437 characters, by their code.
namespace cp437 {
inline constexpr std::uint8_t kLightShade = 176, kMediumShade = 177, kDarkShade = 178;
inline constexpr std::uint8_t kSmallSquare = 254, kUpArrow = 30, kDownArrow = 31;
inline constexpr std::uint8_t kLeftArrow = 17, kRightArrow = 16, kSigma = 229;
}  // namespace cp437

// "~O~K": the characters between two tildes are the hot key, shown in the
// shortcut colour; the tildes themselves are never shown.
struct HotText {
  std::u32string text;      // without the tildes
  std::u32string hot_mask;  // same length: U'1' where the character is hot, U'0' elsewhere
  char32_t hot_key = 0;     // first hot character, lower case; 0 when none
};
HotText ParseHotText(std::string_view tilde_text);
// Width of a tilde text on screen (tildes not counted).
int HotTextWidth(std::string_view tilde_text);
// Lower-case form of an ASCII letter; other characters unchanged.
char32_t ToLowerAscii(char32_t c);

}  // namespace tui
