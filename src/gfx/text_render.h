#pragma once
// Turns the text screen into pixels: 8 x 16 cells (the font's height), so
// 640 x 400 for the 25 rows with a 16-row font.

#include "gfx/bitmap_font.h"
#include "gfx/surface.h"
#include "gfx/text_screen.h"

namespace gfx {

// The underline cursor takes the third- and second-last pixel rows of its
// cell, in the cell's foreground colour.
Surface RenderTextScreen(const TextScreen& screen, const BitmapFont& font);

}  // namespace gfx
