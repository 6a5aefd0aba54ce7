#include "graph/text_page_view.h"

#include "graph/text_tools.h"

namespace graph {

void DrawTextPage(gfx::TextScreen& t, const qx::TextPage& page) {
  t.Window(1, 1, gfx::TextScreen::kColumns, gfx::TextScreen::kRows);
  t.TextBackground(page.background);
  t.ClrScr();
  for (const qx::TextSection& section : page.sections) {
    if (section.frame) {
      const qx::TextFrame& f = *section.frame;
      FramedBox(t, f.left, f.top, f.right, f.bottom);
    } else {
      t.Window(1, 1, gfx::TextScreen::kColumns, gfx::TextScreen::kRows);
    }
    for (const qx::PlacedText& text : section.texts) {
      t.TextColor(text.colour);
      t.GotoXY(text.column, text.row);
      t.PutGlyphs(text.text);
    }
  }
  t.SetCursorVisible(page.cursor_visible);
}

}  // namespace graph
