/*
 * Renders a TextScreen into a new Surface, one 8-pixel-wide cell at a time with rows of the font's
 * height, then draws the cursor over the finished cells.
 */
#include "gfx/text_render.h"

namespace gfx {

Surface RenderTextScreen(const TextScreen& screen, const BitmapFont& font) {
  const int h = font.Height();
  Surface out(TextScreen::kColumns * BitmapFont::kWidth, TextScreen::kRows * h);
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int col = 1; col <= TextScreen::kColumns; ++col) {
      const Cell cell = screen.At(col, row);
      // The background drops bit 7, so blink shows steady: attribute 0x9E gives foreground 14 and
      // background 1.
      const ColorIndex fg = cell.attr & 0x0F, bg = (cell.attr >> 4) & 0x07;
      const int x0 = (col - 1) * BitmapFont::kWidth, y0 = (row - 1) * h;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < BitmapFont::kWidth; ++x) out.Set(x0 + x, y0 + y, font.Pixel(cell.ch, x, y) ? fg : bg);
    }
  }
  // Fonts under 3 rows high get no cursor, since the underline needs rows h-3 and h-2 of the cell.
  if (screen.CursorVisible() && h >= 3) {
    const int col = screen.CursorColumn(), row = screen.CursorRow();
    const ColorIndex fg = screen.At(col, row).attr & 0x0F;
    const int x0 = (col - 1) * BitmapFont::kWidth, y0 = (row - 1) * h;
    out.FillRect(x0, y0 + h - 3, x0 + BitmapFont::kWidth - 1, y0 + h - 2, fg);
  }
  return out;
}

}  // namespace gfx
