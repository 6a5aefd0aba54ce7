/*
 * Builds and runs the stock modal dialogs. MakeMessageBox sizes a box around the word-wrapped
 * text, adds the chosen buttons and focuses one. MessageBox lays that box out for the current
 * desktop, runs it modally and returns the pressed command. InputBox builds a fixed 60 x 8 dialog
 * from local views and returns the edited line unless the run ends with cmd::Cancel.
 */
#include "tui/message_box.h"

#include <algorithm>
#include <vector>

#include "tui/application.h"
#include "tui/button.h"
#include "tui/input_line.h"
#include "tui/static_text.h"
#include "tui/text.h"
#include "tui/window.h"

namespace tui {

std::unique_ptr<Dialog> MakeMessageBox(const std::string& text, unsigned flags, Point room) {
  static const char* const kTitles[] = {"Warning", "Error", "Information", "Confirm"};
  // The classic 40 x 9 box has four rows of 35 columns. A longer text first
  // widens the box (up to the desktop), then adds rows: a message is never cut
  // while the screen has room for it.
  constexpr int kRows = 4, kColumns = 35, kMargin = 5;
  const std::u32string wide = FromUtf8(text);
  // Widening stops five columns short of the desktop width, but is never narrower than the classic
  // 35.
  const int widest = std::max(kColumns, room.x - kMargin);
  int columns = kColumns;
  while (columns < widest && static_cast<int>(StaticText::Wrap(wide, columns).size()) > kRows) ++columns;
  const int needed = static_cast<int>(StaticText::Wrap(wide, columns).size());
  // Rows are at least four and at most the desktop height less the margin, and that upper bound is
  // itself never below four.
  const int rows = std::clamp(needed, kRows, std::max(kRows, room.y - kMargin));
  const int width = columns + kMargin, height = rows + kMargin;
  // The low two flag bits pick the title, so kError (1) gives "Error".
  auto d = std::make_unique<Dialog>(Point{width, height}, kTitles[flags & 3]);
  d->insert(std::make_unique<StaticText>(Rect{3, 2, 3 + columns, 2 + rows}, text));
  struct B { unsigned flag; const char* title; int command; };
  static const B kButtons[] = {{mb::kYes, "~Y~es", cmd::Yes}, {mb::kNo, "~N~o", cmd::No},
                               {mb::kOk, "O~K~", cmd::Ok}, {mb::kCancel, "Cancel", cmd::Cancel}};
  int count = 0;
  for (const B& b : kButtons)
    if (flags & b.flag) ++count;
  // Buttons are 10 wide with 2 columns between them, so the row takes 12 * count - 2 columns; Yes
  // and No in a 40-wide box start at x = (40 - 22) / 2 = 9, placing them at 9 and 21.
  int x = (width - (12 * count - 2)) / 2;
  Button* first = nullptr;
  Button* last = nullptr;
  for (const B& b : kButtons)
    if (flags & b.flag) {
      last = &d->insert(std::make_unique<Button>(Rect{x, rows + 2, x + 10, rows + 4}, b.title, b.command));
      if (!first) first = last;
      x += 12;
    }
  if (first) first->focus();
  // Cancel is inserted after every other button, so when present it is the last one.
  if ((flags & mb::kDefaultCancel) && (flags & mb::kCancel)) last->focus();
  return d;
}

int MessageBox(const std::string& text, unsigned flags) {
  Application* app = CurrentApplication();
  if (!app) return cmd::Cancel;
  const std::unique_ptr<Dialog> d = MakeMessageBox(text, flags, app->desktop().size());
  return app->exec_view(*d);
}

std::optional<std::string> InputBox(const std::string& title, const std::string& label, const std::string& text,
                                    int max_length) {
  Application* app = CurrentApplication();
  if (!app) return std::nullopt;
  Dialog d(Point{60, 8}, title);
  int lw = HotTextWidth(label);
  InputLine in({4 + lw, 2, 57, 3}, max_length);
  Label lab({2, 2, 3 + lw, 3}, label, &in);
  Button ok({36, 5, 46, 7}, "O~K~", cmd::Ok, true);
  Button cancel({47, 5, 57, 7}, "Cancel", cmd::Cancel);
  d.insert(lab);
  d.insert(in);
  d.insert(ok);
  d.insert(cancel);
  in.set_text(text);
  in.focus();
  // Any command other than cmd::Cancel accepts the line.
  if (app->exec_view(d) == cmd::Cancel) return std::nullopt;
  return in.text();
}

}  // namespace tui
