#pragma once
// What the analyses' text screens show, as data: the viewer draws it on its
// 80 x 25 text screen, the analyses never touch a screen.
//
// A page is drawn section by section, in order. A section with a frame is
// drawn by the viewer's framed box (corners in whole-screen coordinates,
// columns and rows from 1), whose interior then becomes the window; a section
// without a frame uses the whole screen as the window. The positions of a
// section's texts are within its window, and the texts are written in order,
// so a later text overwrites what an earlier one left in the same cells.
// Texts are code page 437 bytes.

#include <optional>
#include <string>
#include <vector>

namespace qx {

// Text colours of the 16-colour palette the pages use.
namespace text_colour {
inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;
}  // namespace text_colour

struct TextFrame {
  int left = 1, top = 1, right = 80, bottom = 25;
  bool operator==(const TextFrame&) const = default;
};

struct PlacedText {
  int column = 1;
  int row = 1;
  std::string text;
  int colour = text_colour::kYellow;
  bool operator==(const PlacedText&) const = default;
};

struct TextSection {
  std::optional<TextFrame> frame;  // none: the whole screen is the window
  std::vector<PlacedText> texts;
};

struct TextPage {
  int background = text_colour::kBlue;
  bool cursor_visible = false;
  std::vector<TextSection> sections;
};

}  // namespace qx
