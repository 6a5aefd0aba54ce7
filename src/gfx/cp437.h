#pragma once
// Code page 437, the character set of the text screen and of KeyCodes.

#include <cstdint>
#include <optional>

namespace gfx {

// The code page 437 byte of a Unicode character (ASCII maps to itself;
// nullopt for characters outside the code page).
std::optional<std::uint8_t> UnicodeToCp437(char32_t c);

}  // namespace gfx
