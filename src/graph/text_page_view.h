#pragma once
// Shows the analyses' text pages (analysis/text_page.h) on the
// viewer's text screen, for the panel keys (panel_keys.h):
//
//   screen.RestoreCrtMode();
//   graph::DrawTextPage(screen.Text(), qx::MomentsPage());
//   ... the panel's work, DrawTexts for what it adds ...
//   screen.FlushKeyboard(); screen.WaitForKey(); screen.FlushKeyboard();
//   screen.SetGraphMode();

#include <vector>

#include "gfx/text_screen.h"
#include "analysis/text_page.h"

namespace graph {

// Clears the screen in the page's background, then draws its sections in
// order: a framed section through FramedBox (its interior becomes the
// window), an unframed one on the whole screen; each text at its position
// in its colour. The cursor is shown or hidden as the page says; the last
// section's window stays current.
void DrawTextPage(gfx::TextScreen& t, const qx::TextPage& page);

// Draws one more section over what the screen shows, as DrawTextPage draws
// each of its sections; its window stays current.
void DrawTextSection(gfx::TextScreen& t, const qx::TextSection& section);

// Writes texts at their positions in the current window, each in its colour.
void DrawTexts(gfx::TextScreen& t, const std::vector<qx::PlacedText>& texts);

}  // namespace graph
