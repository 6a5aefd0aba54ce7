/*
 * Shows a framed message page on the text screen and waits for a key. Wrap splits the message into
 * lines of the frame's width, and ShowViewerMessage puts the title and up to 14 lines in the
 * framed section and the key prompt in an unframed one.
 */
#include "graph/viewer_message.h"

#include <vector>

#include "graph/text_page_view.h"
#include "analysis/text_page.h"

namespace graph {
namespace {

constexpr int kTextWidth = 76;  // the interior of the frame, one blank each side
constexpr int kFirstMessageRow = 4;
constexpr int kLastMessageRow = 17;

// Breaks at blanks where it can; a word longer than a line (a path) is cut.
std::vector<std::string> Wrap(const std::string& text) {
  std::vector<std::string> lines;
  std::string rest = text;
  while (rest.size() > kTextWidth) {
    std::size_t cut = rest.rfind(' ', kTextWidth);
    // A blank found only at index 0 would give an empty line, so the text is cut at the full width
    // instead.
    if (cut == std::string::npos || cut == 0) cut = kTextWidth;
    lines.push_back(rest.substr(0, cut));
    rest = rest.substr(cut);
    if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
  }
  lines.push_back(rest);
  return lines;
}

}  // namespace

void WaitAndDiscardKey(gfx::Screen& screen) {
  screen.FlushKeyboard();
  screen.WaitForKey();
  screen.FlushKeyboard();
}

void ShowViewerMessage(gfx::Screen& screen, const std::string& title, const std::string& message) {
  qx::TextPage page;
  qx::TextSection body{qx::TextFrame{1, 1, 80, 24}, {{2, 2, title, qx::text_colour::kWhite}}};
  int row = kFirstMessageRow;
  for (const std::string& line : Wrap(message)) {
    // Rows 4 to 17 hold at most 14 lines, and the rest of the message is dropped.
    if (row > kLastMessageRow) break;
    body.texts.push_back({2, row++, line});
  }
  page.sections.push_back(body);
  page.sections.push_back({std::nullopt, {{32, 20, "Press any key ... "}}});
  screen.RestoreCrtMode();
  DrawTextPage(screen.Text(), page);
  WaitAndDiscardKey(screen);
  screen.SetGraphMode();
}

}  // namespace graph
