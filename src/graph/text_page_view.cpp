/*
 * Draws a text page by clearing it to its background and then drawing its sections. Each section
 * is either framed by FramedBox or placed on the whole screen, and DrawTexts writes its texts.
 */
#include "graph/text_page_view.h"

#include "graph/text_tools.h"

namespace graph {

void DrawTextPage(gfx::TextScreen& t, const qx::TextPage& page) {
  // The window is reset first so that the clear covers the whole screen, not just the interior of
  // the last section drawn.
  t.Window(1, 1, gfx::TextScreen::kColumns, gfx::TextScreen::kRows);
  t.TextBackground(page.background);
  t.ClrScr();
  for (const qx::TextSection& section : page.sections) DrawTextSection(t, section);
  t.SetCursorVisible(page.cursor_visible);
}

void DrawTextSection(gfx::TextScreen& t, const qx::TextSection& section) {
  if (section.frame) {
    const qx::TextFrame& f = *section.frame;
    FramedBox(t, f.left, f.top, f.right, f.bottom);
  } else {
    t.Window(1, 1, gfx::TextScreen::kColumns, gfx::TextScreen::kRows);
  }
  DrawTexts(t, section.texts);
}

void DrawTexts(gfx::TextScreen& t, const std::vector<qx::PlacedText>& texts) {
  for (const qx::PlacedText& text : texts) {
    t.TextColor(text.colour);
    t.GotoXY(text.column, text.row);
    t.PutGlyphs(text.text);
  }
}

}  // namespace graph
