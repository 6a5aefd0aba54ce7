#pragma once
// The viewer's full-screen text pages and the start-up title picture. Each
// page leaves graphics mode, does its work on the text screen and returns
// to graphics mode (cleared) before it ends, so the viewer only redraws.

#include <chrono>
#include <functional>
#include <string>

#include "gfx/screen.h"
#include "graph/graph_view.h"

namespace graph {

// F1 / H: the hotkey list, until any key (which is discarded).
void ShowHotkeyHelp(gfx::Screen& screen);

// Ins: asks for both axis labels (50 characters and one more each) and
// turns the labels on, even when both are empty.
void EnterAxisLabels(gfx::Screen& screen, GraphView& view);

// F10: shows the area and asks for its new corners; the first entry that is
// not a number ends the page, and corners that do not give positive width
// and height are ignored. Zoom stays.
void EnterViewingArea(gfx::Screen& screen, GraphView& view);

// The program's name and version on the graphics screen until a key is
// pressed (the key is discarded); the screen is in text mode afterwards.
// How the title picture ends: after `limit` (0: never), or when
// `other_key` (polled, may be empty) reports a key typed elsewhere, or on a
// key in its own window.
struct TitleWait {
  std::chrono::milliseconds limit{0};
  std::function<bool()> other_key;
};
void ShowTitlePicture(gfx::Screen& screen, const TitleWait& wait = {});

}  // namespace graph
