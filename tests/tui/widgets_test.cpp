/*
 * Exercises the dialog widgets on the shared headless fixture: radio buttons, buttons, input lines
 * with a range validator, labels, history, scroll bars, list boxes, text scrollers, windows,
 * message boxes and word wrapping. Most tests queue keys, clicks and push_action callbacks, then
 * call exec_view, which runs a view modally until a command ends it. The callbacks run in queue
 * order inside that loop, so they see the screen and the widgets between keys. Tests that only
 * check drawing insert views into the desktop and call present() once.
 */
#include <gtest/gtest.h>

#include "test_app.h"
#include "tui/button.h"
#include "tui/history.h"
#include "tui/input_line.h"
#include "tui/list_viewer.h"
#include "tui/message_box.h"
#include "tui/radio_buttons.h"
#include "tui/scroll_bar.h"
#include "tui/scroller.h"
#include "tui/static_text.h"
#include "tui/window.h"

namespace tui {
namespace {

using test::Cells;
using test::Fixture;

// The Select Printer dialog.
struct PrinterDialog {
  Dialog d{Rect{1, 1, 30, 17}, "Select Printer"};
  RadioButtons type{{2, 2, 15, 4}, {"Epson", "LaserJet"}};
  // The box is 9 rows high, so all nine ports fit in one column.
  RadioButtons port{{17, 2, 27, 11}, {"LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"}};
  Button ok{{3, 12, 13, 14}, "~O~K", cmd::Ok, true};
  Button cancel{{16, 12, 26, 14}, "Cancel", cmd::Cancel};
  PrinterDialog() {
    d.insert(type);
    d.insert(port);
    d.insert(ok);
    d.insert(cancel);
    type.focus();
  }
};

TEST(TuiRadioButtons, DrawsItemsWithTheChosenOneMarked) {
  Fixture f;
  PrinterDialog p;
  std::vector<std::string> rows;
  f.hb.push_action([&] {
    // rows[i] holds dialog row i, cells 1 to 29 of the screen row.
    for (int y = 0; y < 17; ++y) rows.push_back(Cells(f.hb.row(2 + y), 1, 29));
  });
  f.hb.push_key(key::Esc);
  f.app.exec_view(p.d);
  // Dialog at desktop (1, 1) = screen (1, 2); type group at dialog (2, 2).
  EXPECT_EQ(Cells(rows[2], 2, 13), " (•) Epson   ");
  EXPECT_EQ(Cells(rows[3], 2, 13), " ( ) LaserJet");
  EXPECT_EQ(Cells(rows[2], 17, 10), " (•) LPT1 ");
  EXPECT_EQ(Cells(rows[10], 17, 10), " ( ) LPT9 ");
  // The active dialog has a double frame with the close box [■].
  EXPECT_EQ(Cells(rows[0], 0, 29), "╔═[■]═ Select Printer ══════╗");
}

TEST(TuiRadioButtons, KeysAndHotLettersAndMouseChoose) {
  Fixture f;
  PrinterDialog p;
  f.hb.push_key(key::Down);             // LaserJet
  f.hb.push_key(key::Tab);              // to the ports
  f.hb.push_keys(key::Down, 2);         // LPT3
  f.hb.push_key(key::Enter);            // the default button
  EXPECT_EQ(f.app.exec_view(p.d), cmd::Ok);
  // value() is a zero-based index: LaserJet is 1 and LPT3 is 2.
  EXPECT_EQ(p.type.value(), 1);
  EXPECT_EQ(p.port.value(), 2);

  PrinterDialog q;
  Point lpt5;
  // Cell (6, 4) of the port group is on the fifth line, LPT5, index 4. The click is queued from a
  // second action, so it is pushed only after the first action has worked out the position.
  f.hb.push_action([&] { lpt5 = q.port.to_global({6, 4}); });
  f.hb.push_action([&] { f.hb.push_click(lpt5.x, lpt5.y); f.hb.push_key(key::Esc); });
  EXPECT_EQ(f.app.exec_view(q.d), cmd::Cancel);
  EXPECT_EQ(q.port.value(), 4);
  // After the click the group is current, whether that shows as focused or selected.
  EXPECT_TRUE(q.port.focused() || q.port.selected());
}

TEST(TuiRadioButtons, SeveralColumnsWhenItemsExceedTheHeight) {
  HeadlessBackend hb;
  Application app(hb);
  Dialog d(Rect{0, 0, 40, 6}, "");
  // Three items in a height of 2 need two columns. The second column starts 9 cells in: the widest
  // entry, " ( ) Bb" at 7 cells, plus 2.
  RadioButtons r({1, 1, 39, 3}, {"~A~", "~B~b", "~C~"});
  d.insert(r);
  app.desktop().insert(d);
  app.present();
  EXPECT_EQ(Cells(hb.row(2), 1, 14), " (•) A   ( ) C");
  EXPECT_EQ(Cells(hb.row(3), 1, 10), " ( ) Bb   ");
  // Alt with an item's hot letter, sent to the dialog, picks that item directly. C is index 2.
  Event e = Event::Key(key::Alt('c'));
  d.handle_event(e);
  EXPECT_EQ(r.value(), 2);
}

TEST(TuiButton, HotKeysPressAndDisabledCommandsDoNot) {
  Fixture f;
  PrinterDialog p;
  f.hb.push_key(key::Alt('o'));
  EXPECT_EQ(f.app.exec_view(p.d), cmd::Ok);

  PrinterDialog q;
  // Enabled commands are tracked by the application, so disabling Ok blocks both the hot key and
  // the default button. It is switched back on at the end of the test.
  f.app.enable_command(cmd::Ok, false);
  f.hb.push_key(key::Alt('o'));  // nothing
  f.hb.push_key(key::Enter);     // default button disabled: nothing
  f.hb.push_key(key::Esc);
  EXPECT_EQ(f.app.exec_view(q.d), cmd::Cancel);
  f.app.enable_command(cmd::Ok, true);
}

TEST(TuiButton, EnterPressesTheFocusedButtonAndMouseReleasePresses) {
  Fixture f;
  PrinterDialog p;
  // Enter presses the focused button even though OK is the default.
  p.cancel.focus();
  f.hb.push_key(key::Enter);
  EXPECT_EQ(f.app.exec_view(p.d), cmd::Cancel);
  PrinterDialog q;
  Point ok;
  f.hb.push_action([&] { ok = q.ok.to_global({3, 0}); });
  // push_click queues a press and a release on OK, and the release makes the button fire.
  f.hb.push_action([&] { f.hb.push_click(ok.x, ok.y); });
  EXPECT_EQ(f.app.exec_view(q.d), cmd::Ok);
}

TEST(TuiButton, Look) {
  HeadlessBackend hb;
  Application app(hb);
  Dialog d(Rect{0, 0, 20, 5}, "");
  Button b({1, 1, 13, 3}, "~O~K", cmd::Ok, true);
  d.insert(b);
  app.desktop().insert(d);
  app.present();
  // The 12-cell button draws its face and label in the first 11 cells. The last column and the row
  // below hold the shadow.
  EXPECT_EQ(Cells(hb.row(2), 1, 12), "     OK    ▄");
  EXPECT_EQ(Cells(hb.row(3), 1, 12), "  ▀▀▀▀▀▀▀▀▀▀");
  EXPECT_EQ(hb.attr_at(6, 2), 0x2E);  // hot letter: yellow on green
  EXPECT_EQ(hb.attr_at(7, 2), 0x2F);  // focused: white on green
}

// The polynomial order dialog.
struct OrderDialog {
  Dialog d{Point{41, 9}, "Polynomial Fit"};
  InputLine in{{13, 3, 17, 4}, 5};
  Label lab{{2, 2, 38, 3}, "Enter Order of Fit : 3 < x < 20", &in};
  Button ok{{1, 5, 13, 7}, "~O~K", cmd::Ok, true};
  Button cancel{{17, 5, 29, 7}, "~C~ancel", cmd::Cancel};
  OrderDialog() {
    // RangeValidator(4, 19) accepts whole numbers from 4 to 19, which matches the label's 3 < x <
    // 20.
    in.set_validator(std::make_unique<RangeValidator>(4, 19));
    d.insert(lab);
    d.insert(in);
    d.insert(ok);
    d.insert(cancel);
    in.focus();
  }
};

TEST(TuiInputLine, RangeValidatorRefusesLettersAndOutOfRangeNumbers) {
  Fixture f;
  OrderDialog o;
  std::string error_text;
  f.hb.push_text("2x0");  // the letter is refused while typing
  // The text left is "20", which is above 19, so Enter opens the error box instead of closing the
  // dialog.
  f.hb.push_key(key::Enter);
  f.hb.push_action([&] { error_text = f.hb.text(); });
  f.hb.push_key(key::Enter);  // closes the error box
  f.hb.push_text("19");       // the text was selected again: typing replaces it
  f.hb.push_key(key::Enter);
  EXPECT_EQ(f.app.exec_view(o.d), cmd::Ok);
  EXPECT_NE(error_text.find("Value not in the range 4 to 19"), std::string::npos);
  EXPECT_NE(error_text.find("Error"), std::string::npos);
  EXPECT_EQ(o.in.text(), "19");
}

TEST(TuiInputLine, CancelNeedsNoValidText) {
  Fixture f;
  OrderDialog o;
  f.hb.push_text("99");
  // 99 is out of range, but Cancel ends the dialog without validating.
  f.hb.push_key(key::Esc);
  EXPECT_EQ(f.app.exec_view(o.d), cmd::Cancel);
}

TEST(TuiInputLine, EditingKeysAndMaxLength) {
  Fixture f;
  Dialog d(Point{40, 6}, "");
  InputLine in({2, 2, 30, 3}, 6);
  d.insert(in);
  in.set_text("abc");
  f.hb.push_key(key::End);
  f.hb.push_text("defgh");      // only up to 6 characters
  // Trace: "abc", End, then typing stops at "abcdef". Home and Del give "bcdef". Right, then
  // Backspace give "cdef". X at the start gives "Xcdef".
  f.hb.push_key(key::Home);
  f.hb.push_key(key::Del);
  f.hb.push_key(key::Right);
  f.hb.push_key(key::Backspace);
  f.hb.push_key('X');
  f.hb.push_key(key::Esc);
  f.app.exec_view(d);
  EXPECT_EQ(in.text(), "Xcdef");
}

TEST(TuiInputLine, ScrollsWithArrowsAtTheEdges) {
  HeadlessBackend hb;
  Application app(hb);
  Dialog d(Rect{0, 0, 20, 5}, "");
  InputLine in({1, 1, 7, 2}, 20);
  d.insert(in);
  app.desktop().insert(d);
  in.set_text("abcdefghij");
  app.present();
  // 4 characters show; the end of the text is at the cursor.
  EXPECT_EQ(Cells(hb.row(2), 1, 6), "◄ghij ");
  // The six-cell field shows ◄ and four characters, and the cursor sits in the spare last cell
  // after 'j'.
  EXPECT_TRUE(hb.cursor().visible);
  EXPECT_EQ(hb.cursor().pos, (Point{6, 2}));
}

TEST(TuiLabel, AltHotLetterFocusesItsView) {
  Fixture f;
  Dialog d(Point{40, 8}, "");
  InputLine a({2, 2, 20, 3}, 10), b({2, 4, 20, 5}, 10);
  Label la({2, 1, 10, 2}, "~X~ Value", &a), lb({2, 3, 10, 4}, "~Y~ Value", &b);
  d.insert(la);
  d.insert(a);
  d.insert(lb);
  d.insert(b);
  a.focus();
  Attr lit = 0;
  // Alt-Y is the hot letter of b's label, so the focus jumps to b and the typed 7 goes there.
  f.hb.push_key(key::Alt('y'));
  f.hb.push_text("7");
  f.hb.push_action([&] {
    Point p = f.hb.find("Y Value");
    lit = f.hb.attr_at(p.x + 1, p.y);
  });
  f.hb.push_key(key::Esc);
  f.app.exec_view(d);
  EXPECT_EQ(b.text(), "7");
  EXPECT_EQ(a.text(), "");
  EXPECT_EQ(lit, 0x7F);
}

TEST(TuiDialog, TabAndShiftTabMoveTheFocusInInsertionOrder) {
  Fixture f;
  OrderDialog o;
  f.hb.push_key(key::Tab);
  f.hb.push_action([&] { EXPECT_TRUE(o.ok.focused()); });
  f.hb.push_key(key::Tab);
  f.hb.push_action([&] { EXPECT_TRUE(o.cancel.focused()); });
  f.hb.push_key(key::Tab);
  f.hb.push_action([&] { EXPECT_TRUE(o.in.focused()); });
  // Tab cycles ok, cancel, in and never lands on the label. Shift-Tab walks the same order
  // backwards.
  f.hb.push_key(key::ShiftTab);
  f.hb.push_action([&] { EXPECT_TRUE(o.cancel.focused()); });
  f.hb.push_key(key::Esc);
  f.app.exec_view(o.d);
}

TEST(TuiHistory, EntriesAreKeptPerIdMostRecentFirst) {
  // The history is global, so it is cleared before each test.
  HistoryClear();
  HistoryAdd(100, "A.DAT");
  HistoryAdd(100, "B.DAT");
  HistoryAdd(100, "A.DAT");
  HistoryAdd(102, "/tmp");
  // Re-adding an existing entry moves it to the front instead of adding a copy, and an empty
  // string is not stored.
  HistoryAdd(100, "");
  EXPECT_EQ(HistoryItems(100), (std::vector<std::string>{"A.DAT", "B.DAT"}));
  EXPECT_EQ(HistoryItems(102), (std::vector<std::string>{"/tmp"}));
  for (int i = 0; i < 30; ++i) HistoryAdd(7, std::to_string(i));
  // Each id keeps at most 20 entries.
  EXPECT_EQ(HistoryItems(7).size(), 20u);
}

TEST(TuiHistory, ButtonRecordsOnOkAndDownPicksAnEntry) {
  HistoryClear();
  Fixture f;
  Dialog d(Point{40, 8}, "");
  InputLine in({2, 2, 20, 3}, 20);
  // The button stores the input line's text under id 5 when the dialog ends with OK.
  HistoryButton h({20, 2, 23, 3}, &in, 5);
  Button ok({2, 4, 12, 6}, "O~K~", cmd::Ok, true);
  d.insert(in);
  d.insert(h);
  d.insert(ok);
  in.focus();
  f.hb.push_text("first");
  f.hb.push_key(key::Enter);
  f.app.exec_view(d);
  EXPECT_EQ(HistoryItems(5), (std::vector<std::string>{"first"}));
  in.set_text("");
  in.focus();
  std::string list_screen;
  // Down in the input line opens the list of stored entries for id 5.
  f.hb.push_key(key::Down);
  f.hb.push_action([&] { list_screen = f.hb.text(); });
  f.hb.push_key(key::Enter);  // choose "first"
  f.hb.push_key(key::Esc);
  f.app.exec_view(d);
  EXPECT_EQ(in.text(), "first");
  EXPECT_NE(list_screen.find("first"), std::string::npos);
}

TEST(TuiScrollBar, ThumbFollowsTheValueAndEmptyRangeHasNone) {
  HeadlessBackend hb;
  Application app(hb);
  Window w({0, 0, 30, 12}, "");
  ScrollBar v({29, 1, 30, 11});
  ScrollBar h({1, 11, 29, 12});
  w.insert(v);
  w.insert(h);
  app.desktop().insert(w);
  // The arguments are value, min, max, page step and arrow step. The 10-row bar has an arrow at
  // each end, which leaves a track of 8 cells at positions 1 to 8. Value 0 puts the thumb at 1,
  // 999 at 8, and 500 about halfway, at 5.
  v.set_params(0, 0, 999, 20, 1);
  EXPECT_EQ(v.thumb_pos(), 1);
  v.set_value(999);
  EXPECT_EQ(v.thumb_pos(), 8);
  v.set_value(500);
  EXPECT_EQ(v.thumb_pos(), 5);
  // min equals max, so the value is clamped to 0 and there is no thumb, shown as -1.
  h.set_params(5, 0, 0, 1, 1);
  EXPECT_EQ(h.value(), 0);
  EXPECT_EQ(h.thumb_pos(), -1);
  app.present();
  EXPECT_EQ(Cells(hb.row(2), 29, 1), "▲");
  EXPECT_EQ(Cells(hb.row(11), 29, 1), "▼");
  // Bar row 0 is screen row 2, so the thumb at position 5 appears on screen row 7.
  EXPECT_EQ(Cells(hb.row(7), 29, 1), "■");
  // With no thumb, the horizontal bar shows its track right after the left arrow.
  EXPECT_EQ(Cells(hb.row(12), 1, 4), "◄░░░");
  EXPECT_EQ(Cells(hb.row(12), 28, 1), "►");
}

TEST(TuiScrollBar, SetParamsClampsAndNotifiesTheOwnerOnChange) {
  HeadlessBackend hb;
  Application app(hb);
  struct Owner : Window {
    using Window::Window;
    int notices = 0;
    void handle_event(Event& e) override {
      if (e.is_broadcast(cmd::ScrollBarChanged)) ++notices;
      Window::handle_event(e);
    }
  } w({0, 0, 30, 12}, "");
  ScrollBar v({29, 1, 30, 11});
  w.insert(v);
  v.set_params(5, 0, 3, 9, 1);  // max < value: clamped
  EXPECT_EQ(v.value(), 3);
  // notices counts the ScrollBarChanged broadcasts that reach the owner. The first call changed
  // the value, so it sent one.
  EXPECT_EQ(w.notices, 1);
  v.set_params(3, 10, 2, 9, 1);  // max < min: max := min, value clamped
  EXPECT_EQ(v.max(), 10);
  EXPECT_EQ(v.value(), 10);
  // The second set_params changed the value and sent the second notice. set_value(10) leaves the
  // value as it was and sends none.
  v.set_value(10);
  EXPECT_EQ(w.notices, 2);
}

TEST(TuiScrollBar, KeysAndMouse) {
  HeadlessBackend hb;
  Application app(hb);
  Window w({0, 0, 30, 12}, "");
  ScrollBar v({29, 1, 30, 11});
  w.insert(v);
  app.desktop().insert(w);
  v.set_params(0, 0, 100, 10, 1);
  auto key_to = [&](KeyCode k) {
    Event e = Event::Key(k);
    w.handle_event(e);
  };
  key_to(key::Down);
  EXPECT_EQ(v.value(), 1);
  key_to(key::PgDn);
  EXPECT_EQ(v.value(), 11);
  // Ctrl-PgDn and Ctrl-PgUp jump to max and to min.
  key_to(key::CtrlPgDn);
  EXPECT_EQ(v.value(), 100);
  key_to(key::CtrlPgUp);
  EXPECT_EQ(v.value(), 0);
  // (0, 9) is the down arrow: a click there adds 1. The click at track row 6 is below the thumb,
  // so it adds a page of 10, which gives 11.
  Point down_arrow = v.to_global({0, 9});
  hb.push_click(down_arrow.x, down_arrow.y);
  Point track = v.to_global({0, 6});
  hb.push_click(track.x, track.y);
  // end_modal(0) ends app.run() once the clicks have been handled.
  hb.push_action([&] { app.end_modal(0); });
  hb.push_key('z');
  app.run();
  EXPECT_EQ(v.value(), 11);
}

TEST(TuiListBox, KeysMoveTheFocusAndTheBarFollows) {
  Fixture f;
  Dialog d(Point{49, 19}, "Select Fit");
  ScrollBar bar({3, 14, 34, 15});
  // The list is 8 rows high, rows 6 to 13, and the bar follows the focused item.
  ListBox list({3, 6, 34, 14}, &bar);
  d.insert(list);
  d.insert(bar);
  std::vector<std::string> items;
  for (int i = 1; i <= 28; ++i) items.push_back("Fit " + std::to_string(i));
  list.new_list(items);
  list.focus();
  f.hb.push_key(key::PgDn);  // 7 lines
  f.hb.push_action([&] {
    EXPECT_EQ(list.focused_item(), 7);
    EXPECT_EQ(list.top_item(), 0);
    EXPECT_EQ(bar.value(), 7);
  });
  f.hb.push_key(key::Down);  // 8: scrolls
  f.hb.push_action([&] { EXPECT_EQ(list.top_item(), 1); });
  f.hb.push_key(key::End);
  f.hb.push_key(key::Esc);
  f.app.exec_view(d);
  EXPECT_EQ(list.focused_item(), 27);
  // End puts the last item, 27, on the bottom line, so the top is 28 - 8 = 20.
  EXPECT_EQ(list.top_item(), 20);
}

TEST(TuiMouseWheel, ScrollsListsScrollersAndBarsUnderTheMouse) {
  Fixture f;
  Dialog d(Point{49, 19}, "Select Fit");
  ScrollBar bar({3, 14, 34, 15});
  ListBox list({3, 6, 34, 14}, &bar);
  ScrollBar vbar({45, 2, 46, 12});
  TextScroller text({36, 2, 45, 12}, nullptr, &vbar);
  for (View* v : {static_cast<View*>(&list), static_cast<View*>(&bar), static_cast<View*>(&text),
                  static_cast<View*>(&vbar)})
    d.insert(*v);
  std::vector<std::string> items;
  for (int i = 1; i <= 28; ++i) items.push_back("Fit " + std::to_string(i));
  list.new_list(items);
  text.set_lines(items);
  list.focus();
  f.hb.push_action([&] {
    f.hb.push(Event::Wheel(list.to_global({1, 1}), 2));   // two notches down
    f.hb.push(Event::Wheel(text.to_global({1, 1}), 1));
  });
  f.hb.push_action([&] {
    // Each wheel notch moves the top by kWheelLines, and the view under the mouse scrolls even
    // though the list has the focus.
    EXPECT_EQ(list.top_item(), 2 * kWheelLines);
    EXPECT_EQ(list.focused_item(), 0);  // scrolling does not move the focus
    EXPECT_EQ(text.delta().y, kWheelLines);
    f.hb.push(Event::Wheel(list.to_global({1, 1}), -100));  // not beyond the top
    text.focus();                                           // shows its bar
    f.hb.push(Event::Wheel(vbar.to_global({0, 3}), -1));    // on the bar itself
  });
  f.hb.push_action([&] {
    // -100 notches stop at the top instead of going beyond it.
    EXPECT_EQ(list.top_item(), 0);
    EXPECT_EQ(text.delta().y, 0);
  });
  f.hb.push_key(key::Esc);
  f.app.exec_view(d);
}

TEST(TuiListBox, FocusedLineColourAndMouse) {
  Fixture f;
  Dialog d(Point{49, 19}, "Select Fit");
  ListBox list({3, 6, 34, 14}, nullptr);
  d.insert(list);
  list.new_list({"one", "two", "three"});
  // A zero-size view in the dialog that counts ListItemSelected broadcasts.
  struct Chosen : View {
    Chosen() : View({0, 0, 0, 0}) {}
    int count = 0;
    void handle_event(Event& e) override {
      if (e.is_broadcast(cmd::ListItemSelected)) ++count;
    }
  } chosen;
  d.insert(chosen);
  list.focus();
  Point two;
  Attr focused_attr = 0;
  f.hb.push_action([&] { two = list.to_global({2, 1}); });
  f.hb.push_action([&] { f.hb.push_double_click(two.x, two.y); });
  f.hb.push_action([&] { focused_attr = f.hb.attr_at(two.x, two.y); });
  f.hb.push_key(key::Esc);
  f.app.exec_view(d);
  EXPECT_EQ(list.focused_item(), 1);
  // A double click selects the item exactly once.
  EXPECT_EQ(chosen.count, 1);
  // 0x2F, white on green, the same colour as a focused button.
  EXPECT_EQ(focused_attr, 0x2F);
}

TEST(TuiScroller, TextScrollerWithBars) {
  Fixture f;
  Window w({0, 0, 80, 23}, "/tmp/file.txt");
  w.set_scheme(Scheme::Cyan);
  ScrollBar h({18, 22, 78, 23}), v({79, 1, 80, 22});
  TextScroller s({1, 1, 79, 22}, &h, &v);
  w.insert(h);
  w.insert(v);
  w.insert(s);
  std::vector<std::string> lines;
  for (int i = 0; i < 100; ++i) lines.push_back("line " + std::to_string(i) + std::string(i, '.'));
  s.set_lines(lines);
  EXPECT_EQ(s.limit(), (Point{106, 100}));
  EXPECT_EQ(v.max(), 79);
  EXPECT_EQ(h.max(), 28);
  f.app.desktop().insert(w);
  f.hb.push_key(key::PgDn);
  f.hb.push_key(key::Right);
  f.hb.push_action([&] { f.app.end_modal(0); });
  f.hb.push_key('z');
  f.app.run();
  EXPECT_EQ(s.delta(), (Point{1, 20}));
  EXPECT_EQ(Cells(f.hb.row(2), 1, 10), "ine 20....");
}

TEST(TuiScroller, BarsShowOnlyWhileTheScrollerIsSelected) {
  HeadlessBackend hb;
  Application app(hb);
  Window w({0, 0, 40, 10}, "");
  ScrollBar v({39, 1, 40, 9});
  TextScroller s({1, 1, 39, 9}, nullptr, &v);
  InputLine other({1, 1, 5, 2}, 3);
  w.insert(v);
  w.insert(s);
  w.insert(other);
  // The scroll bar stays hidden until its scroller has the focus.
  EXPECT_FALSE(v.visible());
  s.focus();
  EXPECT_TRUE(v.visible());
}

TEST(TuiWindow, DragByTheTitleBarMovesIt) {
  Fixture f;
  Window w({10, 5, 40, 15}, "Drag me");
  f.app.desktop().insert(w);
  // (20, 6) is on the window's title row: the window is at desktop y 5, and the menu bar takes
  // screen row 0. Dragging by (5, 3) moves the bounds by (5, 3).
  f.hb.push(Event::Mouse(EventType::MouseDown, {20, 6}));
  f.hb.push(Event::Mouse(EventType::MouseMove, {25, 9}));
  f.hb.push(Event::Mouse(EventType::MouseUp, {25, 9}, 0));
  f.run_queued();
  EXPECT_EQ(w.bounds(), (Rect{15, 8, 45, 18}));
}

TEST(TuiWindow, FrameTitleNumberAndControls) {
  HeadlessBackend hb;
  Application app(hb);
  Window a({0, 0, 30, 5}, "Inactive", 2), b({0, 10, 30, 15}, "Active", 1);
  app.desktop().insert(a);
  app.desktop().insert(b);
  app.present();
  // An inactive window has a single frame with its number near the right corner. The active one
  // has a double frame, the close box, its number and the [↑] control.
  EXPECT_EQ(Cells(hb.row(1), 0, 30), "┌───────── Inactive ───────2─┐");
  EXPECT_EQ(Cells(hb.row(11), 0, 30), "╔═[■]══════ Active ════1═[↑]═╗");
  EXPECT_EQ(Cells(hb.row(15), 0, 30), "╚════════════════════════════╝");
}

TEST(TuiMessageBox, LayoutTitlesAndButtons) {
  Fixture f;
  std::vector<std::string> rows;
  f.hb.push_action([&] {
    // The 40-by-9 box is drawn from screen column 20 and row 8.
    for (int y = 8; y < 17; ++y) rows.push_back(Cells(f.hb.row(y), 20, 40));
  });
  f.hb.push_key(key::Esc);
  EXPECT_EQ(MessageBox("File /tmp/A.DAT exists, overwrite?", mb::kInformation | mb::kYes | mb::kNo | mb::kCancel),
            cmd::Cancel);
  ASSERT_EQ(rows.size(), 9u);
  // The title comes from the kInformation flag.
  EXPECT_EQ(rows[0], "╔═[■]════════ Information ═════════════╗");
  EXPECT_EQ(rows[2], "║  File /tmp/A.DAT exists, overwrite?  ║");
  // The buttons are laid out in the order Yes, No, Cancel, each followed by its shadow.
  EXPECT_EQ(rows[6], "║     Yes   ▄      No   ▄    Cancel ▄  ║");
  EXPECT_EQ(rows[7], "║    ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀  ║");
  EXPECT_EQ(rows[8], "╚══════════════════════════════════════╝");
}

TEST(TuiMessageBox, LongTextWidensThenHeightensTheBoxAndWrapsAtWords) {
  Fixture f;
  const std::string path = "/home/someone/measurements/2026/december/calibration-run-17/oven-b/" +
                           std::string(30, 'x') + ".DAT";
  const std::string text = "Could not replace " + path + ": Operation not permitted. The data file was not changed.";
  std::vector<std::string> rows;
  f.hb.push_action([&] {
    for (int y = 0; y < 25; ++y) rows.push_back(f.hb.row(y));
  });
  f.hb.push_key(key::Enter);
  MessageBox(text, mb::kError | mb::kOk);
  // Every word is on screen once, whole; the path breaks after a slash.
  std::string shown;
  for (const std::string& r : rows) shown += r + "\n";
  for (const char* word : {"Could", "Operation", "permitted.", "The", "data", "file", "was", "not", "changed."})
    EXPECT_NE(shown.find(word), std::string::npos) << word << "\n" << shown;
  EXPECT_NE(shown.find("oven-b/"), std::string::npos) << shown;
  // Wider than the classic box; the OK button still lies inside it, below the text.
  const Point top = f.hb.find("╔");
  const Point ok = f.hb.find("OK");
  const Point changed = f.hb.find("changed.");
  ASSERT_GE(top.x, 0);
  // The box starts left of column 20, so it is wider than the 40-column box at column 20.
  EXPECT_LT(top.x, 20);
  EXPECT_GT(ok.y, changed.y);

  // A short text keeps the classic size.
  f.hb.push_action([&] { EXPECT_EQ(f.hb.find("╔").x, 20); });
  f.hb.push_key(key::Enter);
  MessageBox("Empty file", mb::kError | mb::kOk);
}

TEST(TuiStaticText, WrapBreaksAtBlanksThenAfterSlashes) {
  // "one two" fits in 12 cells. "/aaaa/bbbb/cccc" is 15 cells, so it breaks after the last slash
  // that fits, and "cccc three" (10 cells) fills the next line.
  const auto lines = StaticText::Wrap(U"one two /aaaa/bbbb/cccc three", 12);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], U"one two");
  EXPECT_EQ(lines[1], U"/aaaa/bbbb/");
  EXPECT_EQ(lines[2], U"cccc three");
  // A word with no blank or slash is cut at the width.
  EXPECT_EQ(StaticText::Wrap(U"abcdefghij", 4).front(), U"abcd");
}

TEST(TuiMessageBox, ButtonsAnswer) {
  Fixture f;
  f.hb.push_key(key::Alt('n'));
  EXPECT_EQ(MessageBox("?", mb::kConfirmation | mb::kYes | mb::kNo), cmd::No);
  f.hb.push_key(key::Enter);  // the first button has the focus
  EXPECT_EQ(MessageBox("?", mb::kWarning | mb::kOk | mb::kCancel), cmd::Ok);
  f.hb.push_key('y');         // a hot letter alone (buttons only)
  EXPECT_EQ(MessageBox("?", mb::kError | mb::kYes | mb::kNo | mb::kCancel), cmd::Yes);
  std::string text;
  f.hb.push_action([&] { text = f.hb.text(); });
  f.hb.push_key(key::Enter);
  // Leading blanks are kept: the frame and two cells of margin come before the ten spaces.
  MessageBox("          Fits Complete", mb::kInformation | mb::kOk);
  EXPECT_NE(text.find("║            Fits Complete"), std::string::npos);
}

TEST(TuiInputBox, ReturnsTheTextOrNothing) {
  Fixture f;
  f.hb.push_text("abc");
  f.hb.push_key(key::Enter);
  EXPECT_EQ(InputBox("Import Text File", "~F~ormat", "", 75), std::optional<std::string>("abc"));
  f.hb.push_key(key::Esc);
  // Esc gives nullopt even though the line started with "x".
  EXPECT_EQ(InputBox("Import Text File", "~F~ormat", "x", 75), std::nullopt);
}

TEST(TuiStaticText, WrapsWordsAndCentres) {
  // The newline forces a break, and "mid" is returned without the \x03 that comes before it.
  auto lines = StaticText::Wrap(U"one two three four\n\x03mid", 9);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(ToUtf8(lines[0]), "one two");
  EXPECT_EQ(ToUtf8(lines[1]), "three");
  EXPECT_EQ(ToUtf8(lines[2]), "four");
  EXPECT_EQ(ToUtf8(lines[3]), "mid");
}

}  // namespace
}  // namespace tui

namespace tui {
namespace {

// The pair dialog: Enter moves to the next element unless a button has
// the focus; a dialog subclass does it before the dialog's own handling.
struct PairDialog : Dialog {
  InputLine x{{2, 3, 28, 4}, 50}, y{{2, 6, 28, 7}, 50};
  Label lx{{2, 2, 28, 3}, "X Value", &x}, ly{{2, 5, 28, 6}, "Y Value", &y};
  Button ok{{1, 8, 13, 10}, "~O~K", cmd::Ok, true}, cancel{{17, 8, 29, 10}, "~C~ancel", cmd::Cancel};
  explicit PairDialog(std::string title) : Dialog(Point{31, 11}, std::move(title)) {
    for (View* v : std::initializer_list<View*>{&lx, &x, &ly, &y, &ok, &cancel}) insert(*v);
    x.focus();
  }
  void handle_event(Event& e) override {
    // Enter moves the focus unless the current view is a Button. The check runs before
    // Dialog::handle_event, so the default OK does not take Enter while an input line has the
    // focus.
    if (e.is_key(key::Enter) && !dynamic_cast<Button*>(current())) {
      focus_next();
      e.clear();
      return;
    }
    Dialog::handle_event(e);
  }
};

TEST(TuiDialog, EnterAsTabInASubclass) {
  Fixture f;
  PairDialog d("Add Pair:");
  f.hb.push_text("1e3");
  f.hb.push_key(key::Enter);
  f.hb.push_text("-4");
  f.hb.push_key(key::Enter);  // to OK
  f.hb.push_key(key::Enter);  // presses OK
  EXPECT_EQ(f.app.exec_view(d), cmd::Ok);
  EXPECT_EQ(d.x.text(), "1e3");
  EXPECT_EQ(d.y.text(), "-4");
}

// The ranking window: run by the application rather than the desktop,
// and sending a command to the application while it stays open.
TEST(TuiApplication, ModalViewOwnedByTheApplicationReachesTheApplication) {
  Fixture f;
  struct Ranking : Window {
    using Window::Window;
    int fit = 7;
    void handle_event(Event& e) override {
      if (e.is_key(key::Enter)) {
        // Message sends the command straight to the application, so RecordingApp records it while
        // the window is still modal.
        Message(application(), Event::Command(217, fit));  // straight to the application
        e.clear();
        return;
      }
      if (e.is_key(key::Esc)) {
        end_modal(cmd::Cancel);
        e.clear();
        return;
      }
      Window::handle_event(e);
    }
  } w({0, 1, 80, 24}, "Best Standard Error");
  w.flags = {false, false, false, false};
  w.set_shadow(false);
  // The window goes into the application itself, not the desktop, and exec_view runs it there.
  f.app.insert(w);
  f.hb.push_key(key::Enter);
  f.hb.push_key(key::Esc);
  EXPECT_EQ(f.app.exec_view(w), cmd::Cancel);
  EXPECT_EQ(f.app.commands, (std::vector<int>{217}));
  EXPECT_EQ(w.owner(), &f.app);  // a view that had an owner stays there
  // The window is taken out of the application before it goes out of scope, ahead of the fixture.
  f.app.remove(w);
}

}  // namespace
}  // namespace tui
