// Widgets built, given events and drawn on their own: no Application, no
// back end. What a widget asks of an application (a command's state, the
// end of a modal loop) has a plain answer outside one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "test_app.h"
#include "tui/button.h"
#include "tui/input_line.h"
#include "tui/list_viewer.h"
#include "tui/message_box.h"
#include "tui/status_line.h"
#include "tui/validator.h"

namespace tui {
namespace {

// The view drawn alone into a buffer of its size.
CellBuffer Paint(View& v) {
  CellBuffer b(v.size().x, v.size().y);
  Canvas c(b, {0, 0}, b.extent());
  v.draw(c);
  return b;
}

void Send(View& v, Event e) { v.handle_event(e); }

TEST(TuiWithoutApplication, InputLineEditsValidatesAndDraws) {
  struct Case {
    const char* start;
    std::vector<KeyCode> keys;
    const char* text;
    const char* row;  // the line drawn, 10 cells
  };
  const Case cases[] = {
      {"abc", {key::End, 'd'}, "abcd", " abcd     "},
      {"abc", {'x'}, "x", " x        "},  // the whole text is selected: typing replaces it
      {"abc", {key::Home, key::Ins, 'X', 'Y'}, "XYc", " XYc      "},
      {"abcdef", {key::End, 'g'}, "abcdef", " abcdef   "},  // at most 6 characters
      {"abc", {key::Left, key::Backspace}, "ac", " ac       "},
      {"abc", {key::End, 25, 'z'}, "z", " z        "},  // Ctrl-Y clears
      {"abcdef", {key::End, key::Left, key::Left, key::Backspace}, "abcef", " abcef    "},
  };
  for (const Case& c : cases) {
    InputLine in({0, 0, 10, 1}, 6);
    in.set_text(c.start);
    for (KeyCode k : c.keys) Send(in, Event::Key(k));
    EXPECT_EQ(in.text(), c.text) << c.start;
    EXPECT_EQ(Paint(in).row_text(0), c.row) << c.start;
  }

  // A validator refuses keys at once; the refusal of the whole text needs no
  // application either (its error box has no screen and answers Cancel).
  InputLine order({0, 0, 10, 1}, 5);
  order.set_validator(std::make_unique<RangeValidator>(4, 19));
  for (KeyCode k : {KeyCode{'1'}, KeyCode{'x'}, KeyCode{'9'}}) Send(order, Event::Key(k));
  EXPECT_EQ(order.text(), "19");
  EXPECT_TRUE(order.valid(cmd::Ok));
  order.set_text("2");
  EXPECT_FALSE(order.valid(cmd::Ok));
  EXPECT_TRUE(order.valid(cmd::Cancel));
}

// A root group that records the broadcasts of its children.
struct Root : Group {
  Root() : Group({0, 0, 80, 25}) {}
  std::vector<int> broadcasts;
  void handle_event(Event& e) override {
    if (e.type == EventType::Broadcast) broadcasts.push_back(e.command);
    Group::handle_event(e);
  }
};

TEST(TuiWithoutApplication, ListBoxFollowsKeysAndTellsItsOwnerOfAChoice) {
  struct Case {
    std::vector<KeyCode> keys;
    int focused, top, bar;
  };
  const Case cases[] = {
      {{key::Down, key::Down}, 2, 0, 2},
      {{key::PgDn}, 4, 0, 4},  // a page is the height less one
      {{key::End}, 9, 5, 9},
      {{key::End, key::Home}, 0, 0, 0},
      {{key::End, key::PgUp, key::Up}, 4, 4, 4},
  };
  for (const Case& c : cases) {
    Root root;
    ScrollBar bar({20, 0, 21, 5});
    ListBox list({0, 0, 20, 5}, &bar);
    root.insert(bar);
    root.insert(list);
    std::vector<std::string> items;
    for (int i = 0; i < 10; ++i) items.push_back("item " + std::to_string(i));
    list.new_list(items);
    list.focus();
    for (KeyCode k : c.keys) Send(list, Event::Key(k));
    EXPECT_EQ(list.focused_item(), c.focused);
    EXPECT_EQ(list.top_item(), c.top);
    EXPECT_EQ(bar.value(), c.bar);
    // The focused line is drawn in the focused colour, the others not.
    const CellBuffer cells = Paint(list);
    const int row = c.focused - c.top;
    EXPECT_NE(cells.row_text(row).find("item " + std::to_string(c.focused)), std::string::npos);
    EXPECT_NE(cells.at(2, row).attr, cells.at(2, row == 0 ? 1 : 0).attr);
    Send(list, Event::Key(U' '));
    EXPECT_EQ(std::count(root.broadcasts.begin(), root.broadcasts.end(), cmd::ListItemSelected), 1) << c.focused;
  }
}

TEST(TuiWithoutApplication, StatusLineTurnsKeysIntoCommandsAndHintsTheViewInFront) {
  Group root({0, 0, 80, 25});
  View fits({0, 1, 10, 2});
  fits.options.selectable = true;
  fits.help_ctx = 16;
  StatusLine& line = root.insert(std::make_unique<StatusLine>(
      Rect{0, 24, 80, 25},
      std::vector<StatusItem>{{"", key::F1, test::kCmdHelp}, {"~F2~ Load", key::F2, test::kCmdLoad},
                              {"~F4~ Fits", key::F4, test::kCmdFits}},
      test::Hint));
  root.insert(fits);
  EXPECT_EQ(test::Cells(Paint(line).row_text(0), 0, 60),
            " F2 Load  F4 Fits │ Perform fits on data and allow viewing  ");

  struct Case {
    Event in;
    EventType type;
    int command;
  };
  const Case cases[] = {
      {Event::Key(key::F2), EventType::Command, test::kCmdLoad},
      {Event::Key(key::F1), EventType::Command, test::kCmdHelp},  // an item without text keeps its key
      {Event::Key('a'), EventType::KeyDown, 0},
      {Event::Mouse(EventType::MouseDown, {12, 24}), EventType::Command, test::kCmdFits},
      {Event::Mouse(EventType::MouseDown, {60, 24}), EventType::Nothing, 0},  // beside the items
  };
  for (const Case& c : cases) {
    Event e = c.in;
    line.handle_event(e);
    EXPECT_EQ(e.type, c.type);
    if (c.type == EventType::Command) {
      EXPECT_EQ(e.command, c.command);
    }
  }
}

TEST(TuiWithoutApplication, MessageBoxLayout) {
  struct Case {
    unsigned flags;
    std::string text;
    Point room;
    Point size;
    const char* title_row;
    const char* button_row;
    int focused;
  };
  // The last case's text needs six rows of the 55 columns a 60-cell desktop
  // allows: the box is as wide as that and one row taller than the classic one.
  const Case cases[] = {
      {mb::kInformation | mb::kYes | mb::kNo | mb::kCancel, "File /tmp/A.DAT exists, overwrite?", {80, 23}, {40, 9},
       "╔═[■]════════ Information ═════════════╗", "║     Yes   ▄      No   ▄    Cancel ▄  ║", cmd::Yes},
      {mb::kConfirmation | mb::kYes | mb::kNo | mb::kCancel | mb::kDefaultCancel, "Delete?", {80, 23}, {40, 9},
       "╔═[■]══════════ Confirm ═══════════════╗", "║     Yes   ▄      No   ▄    Cancel ▄  ║", cmd::Cancel},
      {mb::kError | mb::kOk, "Empty file", {80, 23}, {40, 9}, "╔═[■]═══════════ Error ════════════════╗",
       "║                  OK   ▄              ║", cmd::Ok},
      {mb::kWarning | mb::kOk | mb::kCancel, std::string(300, 'w'), {60, 12}, {60, 11},
       "╔═[■]════════════════════ Warning ═════════════════════════╗",
       "║                      OK   ▄    Cancel ▄                  ║", cmd::Ok},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<Dialog> d = MakeMessageBox(c.text, c.flags, c.room);
    EXPECT_EQ(d->size(), c.size) << c.text;
    const CellBuffer cells = Paint(*d);
    EXPECT_EQ(cells.row_text(0), c.title_row);
    EXPECT_EQ(cells.row_text(c.size.y - 3), c.button_row);
    // Every character of the text is inside the frame, above the buttons.
    std::u32string shown;
    for (int y = 1; y < c.size.y - 3; ++y) shown += FromUtf8(cells.row_text(y)).substr(1, c.size.x - 2);
    std::erase(shown, U' ');
    std::string wanted = c.text;
    std::erase(wanted, ' ');
    EXPECT_EQ(ToUtf8(shown), wanted);
    const auto* focused = dynamic_cast<const Button*>(d->current());
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->command, c.focused);
  }
}

}  // namespace
}  // namespace tui
