#pragma once
// Code page 437, the PC's text-mode character set: the character set of the
// text screens, of key codes and of the program's own texts (fit names,
// equations).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// The Unicode character of a code page 437 byte. Control codes 1-31 and 127
// give their graphic forms (☺ ▲ ▼ ◄ ► ...), as the text screen shows them;
// 0 gives a blank.
char32_t Cp437ToUnicode(std::uint8_t c);
// A string of code page 437 bytes as UTF-8.
std::string Cp437ToUtf8(std::string_view bytes);

// The code page 437 byte of a Unicode character: ASCII maps to itself,
// bytes 128-255 from their characters; nullopt for any other character.
std::optional<std::uint8_t> UnicodeToCp437(char32_t c);

}  // namespace base
