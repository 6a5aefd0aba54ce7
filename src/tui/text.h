// Text helpers: UTF-8 conversion, code page 437, and the "~X~" hot-key marks.
//
// All strings in the framework's API are UTF-8. Every code point occupies one
// screen cell. Malformed UTF-8 never fails: each bad byte becomes U+FFFD.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/ascii.h"
#include "base/cp437.h"
#include "base/utf8.h"

namespace tui {

inline std::u32string FromUtf8(std::string_view s) { return base::DecodeUtf8(s); }
inline std::string ToUtf8(std::u32string_view s) { return base::EncodeUtf8(s); }
inline std::string ToUtf8(char32_t c) { return base::EncodeUtf8(c); }
// Number of code points (= screen cells) in a UTF-8 string.
int CellWidth(std::string_view s);

// Code page 437 (the PC's text-mode character set), as base/cp437.h has it.
using base::Cp437ToUnicode;
using base::Cp437ToUtf8;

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
using base::ToLowerAscii;

}  // namespace tui
