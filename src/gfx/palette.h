#pragma once
// The 16-colour palette every screen of the viewer is drawn in.
//
// Surfaces hold colour indices 0..15, never RGB: the printer dumps and the
// reference-image tests compare indices, and only the back ends turn them
// into light through this table.

#include <array>
#include <cstdint>

namespace gfx {

using ColorIndex = std::uint8_t;

struct Rgb {
  std::uint8_t r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

namespace color {
inline constexpr ColorIndex Black = 0;
inline constexpr ColorIndex Blue = 1;
inline constexpr ColorIndex Green = 2;
inline constexpr ColorIndex Cyan = 3;
inline constexpr ColorIndex Red = 4;
inline constexpr ColorIndex Magenta = 5;
inline constexpr ColorIndex Brown = 6;
inline constexpr ColorIndex LightGray = 7;
inline constexpr ColorIndex DarkGray = 8;
inline constexpr ColorIndex LightBlue = 9;
inline constexpr ColorIndex LightGreen = 10;
inline constexpr ColorIndex LightCyan = 11;
inline constexpr ColorIndex LightRed = 12;
inline constexpr ColorIndex LightMagenta = 13;
inline constexpr ColorIndex Yellow = 14;
inline constexpr ColorIndex White = 15;
}  // namespace color

inline constexpr int kPaletteSize = 16;

// The standard VGA colours (brown is the dimmed yellow, not dark yellow).
inline constexpr std::array<Rgb, kPaletteSize> kVgaPalette{{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

}  // namespace gfx
