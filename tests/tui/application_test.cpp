/*
 * Tests the text-mode application shell. They cover the layout of menu bar, desktop and status
 * line, how keys, clicks and disabled commands reach the menu bar and status line, modal views,
 * closing windows, terminal resizing and suspension, the break request flag, and mouse capture.
 * Most tests queue keys, clicks and actions and then run the loop, so each action runs in its
 * place between events and can inspect the screen or change views mid-run. The commands the
 * application recorded are compared at the end, and where the run goes through the loop they end
 * with Quit.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "test_app.h"
#include "tui/break_request.h"
#include "tui/button.h"
#include "tui/message_box.h"
#include "tui/window.h"

namespace tui {
namespace {

using test::Fixture;

// On the 80x25 screen, row 0 is the menu bar, rows 1 to 23 are the desktop filled with the shade
// character, and row 24 is the status line. Rect holds left, top, right and bottom, with right and
// bottom exclusive.
TEST(TuiApplication, LayoutIsMenuBarDesktopStatusLine) {
  Fixture f;
  f.app.present();
  EXPECT_EQ(test::Cells(f.hb.row(0), 0, 14), "  File  Fits  ");
  EXPECT_EQ(test::Cells(f.hb.row(5), 0, 3), "░░░");
  EXPECT_EQ(test::Cells(f.hb.row(24), 0, 30), " F2 Load  F3 Save  F4 Fits    ");
  EXPECT_EQ(f.app.desktop().bounds(), (Rect{0, 1, 80, 24}));
  // Hot letters in the shortcut colour (red on light grey).
  EXPECT_EQ(f.hb.attr_at(2, 0), 0x74);
  EXPECT_EQ(f.hb.attr_at(3, 0), 0x70);
}

TEST(TuiApplication, QuitEndsTheLoop) {
  Fixture f;
  f.hb.push_key(key::Alt('x'));
  // Alt-X is Exit's key, and run() returns the command that ended the loop.
  EXPECT_EQ(f.app.run(), cmd::Quit);
}

TEST(TuiApplication, IdleRunsBetweenEvents) {
  Fixture f;
  f.hb.push_key('a');
  f.hb.push_key('b');
  f.run_queued();
  // Two queued keys must give at least three idle calls, so idle time runs between events and not
  // only once at the end.
  EXPECT_GE(f.app.idles, 3);
}

TEST(TuiMenuBar, KeyOfAnItemIssuesItsCommand) {
  Fixture f;
  f.hb.push_key(key::F2);
  f.run_queued();
  ASSERT_FALSE(f.app.commands.empty());
  EXPECT_EQ(f.app.commands.front(), test::kCmdLoad);
}

// Alt-V is the key of both View Text and View Fits, and the first enabled item in menu order gets
// it. Disabling View Text between the two presses hands the second press to View Fits.
TEST(TuiMenuBar, FirstEnabledItemInMenuOrderTakesASharedKey) {
  Fixture f;
  f.hb.push_key(key::Alt('v'));
  f.hb.push_action([&] { f.app.enable_command(test::kCmdViewText, false); });
  f.hb.push_key(key::Alt('v'));
  f.run_queued();
  std::vector<int> got(f.app.commands.begin(), f.app.commands.end() - 1);  // last is Quit
  EXPECT_EQ(got, (std::vector<int>{test::kCmdViewText, test::kCmdViewFits}));
}

// With Fits disabled, its item can still be highlighted, but Enter chooses nothing. F4, the key
// shown both in the menu and on the status line, issues nothing either, so only the final Quit is
// recorded.
TEST(TuiMenuBar, DisabledCommandIsDimmedAndItsKeysDoNothing) {
  Fixture f;
  f.app.disable_commands({test::kCmdFits});
  std::string box;
  Attr item_attr = 0;
  f.hb.push_key(key::Alt('i'));
  f.hb.push_action([&] {
    Point p = f.hb.find("Perform Fits");
    item_attr = f.hb.attr_at(p.x, p.y);
  });
  f.hb.push_key(key::Enter);  // highlighted but disabled: nothing is chosen
  f.hb.push_key(key::Esc);
  f.hb.push_key(key::F4);     // menu key and status-line key
  f.run_queued();
  EXPECT_EQ(item_attr, 0x28);  // selected and disabled
  EXPECT_EQ(f.app.commands, (std::vector<int>{cmd::Quit}));
}

// F10 opens the first menu with its first item highlighted. The status line shows that item's hint
// after a "│" and follows the highlight when Down moves it.
TEST(TuiMenuBar, MenuShowsItemsAndStatusLineShowsTheHighlightedItemsHint) {
  Fixture f;
  std::vector<std::string> rows;
  std::string status_on_load, status_on_view;
  f.hb.push_key(key::F10);
  f.hb.push_action([&] {
    for (int y = 1; y <= 6; ++y) rows.push_back(test::Cells(f.hb.row(y), 1, 20));
    status_on_load = f.hb.row(24);
  });
  f.hb.push_key(key::Down);
  f.hb.push_action([&] { status_on_view = f.hb.row(24); });
  f.hb.push_key(key::Esc);
  f.run_queued();
  EXPECT_EQ(rows[0], "┌──────────────────┐");
  EXPECT_EQ(rows[1], "│ Load          F2 │");
  EXPECT_EQ(rows[2], "│ View Text  Alt-V │");
  EXPECT_EQ(rows[3], "├──────────────────┤");
  EXPECT_EQ(rows[4], "│ Exit       Alt-X │");
  EXPECT_EQ(rows[5], "└──────────────────┘");
  EXPECT_NE(status_on_load.find("│ Load an existing Data File"), std::string::npos) << status_on_load;
  EXPECT_NE(status_on_view.find("│ View a text file"), std::string::npos) << status_on_view;
}

// Right moves from the open File menu to Fits, where 'p' chooses Perform Fits. F10 then reopens
// the bar at File, Left from the first menu wraps to the last, and End highlights its last item.
TEST(TuiMenuBar, HotLetterChoosesAndArrowsMoveBetweenMenus) {
  Fixture f;
  f.hb.push_key(key::Alt('f'));
  f.hb.push_key(key::Right);  // Fits
  f.hb.push_key('p');         // Perform Fits
  f.hb.push_key(key::F10);
  f.hb.push_key(key::Left);   // wraps to Fits
  f.hb.push_key(key::End);    // View Fits
  f.hb.push_key(key::Enter);
  f.run_queued();
  EXPECT_EQ(f.app.commands, (std::vector<int>{test::kCmdFits, test::kCmdViewFits, cmd::Quit}));
}

TEST(TuiMenuBar, MouseOpensAndChooses) {
  Fixture f;
  // Column 3 of row 0 lies inside "File". The open menu's frame is on row 1, so its first item is
  // on row 2.
  f.hb.push_click(3, 0);        // "File"
  f.hb.push_click(4, 2);        // "Load" on row 2
  f.run_queued();
  EXPECT_EQ(f.app.commands.front(), test::kCmdLoad);
}

TEST(TuiStatusLine, HintFollowsTheHelpContextOfTheViewInFront) {
  Fixture f;
  Window w({0, 0, 40, 10}, "W");
  w.help_ctx = 19;
  f.app.desktop().insert(w);
  f.app.present();
  EXPECT_NE(f.hb.row(24).find("│ Select a fit to view"), std::string::npos);
  f.app.desktop().remove(w);
  f.app.help_ctx = 25;
  f.app.present();
  EXPECT_NE(f.hb.row(24).find("│ Exit the program"), std::string::npos);
  EXPECT_EQ(f.app.current_help_context(), 25);
}

// Status-line keys still work while a modal dialog runs. F2 and F1 reach the dialog as commands
// even though F1 has no item shown on the status line, and F1's command makes the dialog end
// itself.
TEST(TuiStatusLine, KeysWorkWhileADialogIsOpenAndInvisibleItemsToo) {
  Fixture f;
  // A dialog that reports the commands it sees and ends on F1's command.
  struct D : Dialog {
    using Dialog::Dialog;
    std::vector<int> seen;
    void handle_event(Event& e) override {
      if (e.type == EventType::Command) {
        seen.push_back(e.command);
        if (e.command == test::kCmdHelp) end_modal(cmd::Cancel);
      }
      Dialog::handle_event(e);
    }
  } d(Point{20, 6}, "D");
  f.hb.push_key(key::F2);
  f.hb.push_key(key::F1);
  EXPECT_EQ(f.app.exec_view(d), cmd::Cancel);
  EXPECT_EQ(d.seen, (std::vector<int>{test::kCmdLoad, test::kCmdHelp}));
}

TEST(TuiStatusLine, PressOnAnItemIssuesItsCommand) {
  Fixture f;
  f.hb.push_click(3, 24);  // "F2 Load"
  f.run_queued();
  EXPECT_EQ(f.app.commands.front(), test::kCmdLoad);
}

// Bounds are relative to the desktop: (80 − 31) / 2 = 24 and (23 − 11) / 2 = 6. Afterwards the
// dialog has no owner and no modal view is running.
TEST(TuiApplication, ExecViewInsertsCentresAndRemoves) {
  Fixture f;
  Dialog d(Point{31, 11}, "Add Pair:");
  Rect seen;
  f.hb.push_action([&] { seen = d.bounds(); });
  f.hb.push_key(key::Esc);
  EXPECT_EQ(f.app.exec_view(d), cmd::Cancel);
  EXPECT_EQ(seen, (Rect{24, 6, 55, 17}));  // centred on the 80 x 23 desktop
  EXPECT_EQ(d.owner(), nullptr);
  EXPECT_FALSE(f.app.in_modal_view());
}

// MessageBox runs its own modal loop, ended here by the queued Enter. Afterwards focus is back on
// the button that had it before.
TEST(TuiApplication, FocusComesBackAfterAModalView) {
  Fixture f;
  Window w({0, 0, 80, 23}, "Data");
  Button b({2, 2, 12, 4}, "B", 999);
  w.insert(b);
  f.app.desktop().insert(w);
  EXPECT_TRUE(b.focused());
  f.hb.push_key(key::Enter);
  MessageBox("Hello", mb::kInformation | mb::kOk);
  EXPECT_TRUE(b.focused());
}

// F7 sends Close to the window in front. "Fixed" has its close flag off and ignores it, so two
// windows remain. Once the flag is on, the same key removes it.
TEST(TuiApplication, CloseCommandClosesTheWindowInFrontIfItHasAControl) {
  Fixture f;
  auto& w = f.app.desktop().insert(std::make_unique<Window>(Rect{0, 0, 40, 10}, "Closable"));
  (void)w;
  Window fixed({0, 0, 80, 23}, "Fixed");
  fixed.flags.close = false;
  f.app.desktop().insert(fixed);
  f.hb.push_key(key::F7);  // Close reaches "Fixed", which has no close control
  f.run_queued();
  EXPECT_EQ(f.app.desktop().children().size(), 2u);
  fixed.flags.close = true;
  f.hb.push_key(key::F7);
  f.run_queued();
  EXPECT_EQ(f.app.desktop().children().size(), 1u);
}

// The window a Close names is the one that goes: a command carrying another
// view, or a payload that is no view at all, leaves it open.
TEST(TuiApplication, CloseNamingAnotherViewOrCarryingANumberLeavesTheWindow) {
  Fixture f;
  auto& w = f.app.desktop().insert(std::make_unique<Window>(Rect{0, 0, 40, 10}, "Closable"));
  View other(Rect{0, 0, 1, 1});
  f.hb.push(Event::Command(cmd::Close, &other));
  f.hb.push(Event::Command(cmd::Close, 4));
  f.run_queued();
  EXPECT_EQ(f.app.desktop().children().size(), 1u);
  // A Close that carries the window itself removes it and leaves the desktop empty.
  f.hb.push(Event::Command(cmd::Close, &w));
  f.run_queued();
  EXPECT_TRUE(f.app.desktop().children().empty());
}

// F7 and a click on the close box at local (3, 0) each end a modal dialog with Cancel. The click
// is queued from inside an action because the dialog's screen position is known only after
// exec_view has centred it.
TEST(TuiApplication, CloseOnAModalWindowCancelsIt) {
  Fixture f;
  Dialog d(Point{30, 8}, "T");
  f.hb.push_key(key::F7);
  EXPECT_EQ(f.app.exec_view(d), cmd::Cancel);
  Dialog d2(Point{30, 8}, "T");
  Point close_box;
  f.hb.push_action([&] { close_box = d2.to_global({3, 0}); });
  f.hb.push_action([&] { f.hb.push_click(close_box.x, close_box.y); });
  EXPECT_EQ(f.app.exec_view(d2), cmd::Cancel);
}

// At 100x30 the desktop is 28 rows high, so a 40x9 dialog sits at (100 − 40) / 2 = 30 and (28 − 9)
// / 2 = 9 after rounding down. After the resize to 120x40 it is centred again at 40 and (38 − 9) /
// 2 = 14, and the status line moves to the new bottom row 39.
TEST(TuiApplication, LargerTerminalGrowsTheDesktopAndKeepsDialogsCentred) {
  HeadlessBackend hb({100, 30});
  Application app(hb);
  app.set_status_line(std::make_unique<StatusLine>(Rect{0, 0, 80, 1}, std::vector<StatusItem>{}));
  EXPECT_EQ(app.desktop().bounds(), (Rect{0, 1, 100, 29}));
  Dialog d(Point{40, 9}, "X");
  Rect before, after;
  hb.push_action([&] { before = d.bounds(); });
  hb.resize({120, 40});
  hb.push_action([&] { after = d.bounds(); });
  hb.push_key(key::Esc);
  app.exec_view(d);
  EXPECT_EQ(before, (Rect{30, 9, 70, 18}));
  EXPECT_EQ(after, (Rect{40, 14, 80, 23}));
  EXPECT_EQ(app.status_line()->bounds(), (Rect{0, 39, 120, 40}));
}

// At 60x20, smaller than 80x25, only a request to enlarge the terminal is shown. After the resize
// to 80x25 the normal desktop is drawn.
TEST(TuiApplication, SmallTerminalIsAskedToGrow) {
  HeadlessBackend hb({60, 20});
  Application app(hb);
  std::string shown;
  hb.push_action([&] { shown = hb.text(); });
  hb.resize({80, 25});
  hb.push_action([&] { app.end_modal(cmd::Quit); });
  hb.push_key('x');
  app.run();
  EXPECT_NE(shown.find("Please enlarge the terminal"), std::string::npos);
  EXPECT_EQ(hb.screen().width(), 80);
  EXPECT_EQ(test::Cells(hb.row(1), 0, 3), "░░░");
}

// A Suspension lasts for its scope. While it lives the terminal is handed back and presents do
// nothing; its destructor resumes and repaints exactly once.
TEST(TuiApplication, SuspendAndResumeHandTheTerminalOverAndRepaint) {
  Fixture f;
  f.app.present();
  int before = f.hb.presents();
  {
    Suspension s(f.app);
    EXPECT_TRUE(f.hb.suspended());
    f.app.present();  // ignored while suspended
    EXPECT_EQ(f.hb.presents(), before);
  }
  EXPECT_FALSE(f.hb.suspended());
  EXPECT_EQ(f.hb.presents(), before + 1);
  EXPECT_EQ(f.hb.suspend_count(), 1);
}

// The flag lives outside any fixture, so it is cleared first by taking it. Taking returns whether
// a request was pending and clears it in the same call.
TEST(TuiBreakRequest, TakeReadsAndClearsInOneStep) {
  (void)TakeBreakRequest();
  EXPECT_FALSE(TakeBreakRequest());
  RequestBreak();
  EXPECT_TRUE(BreakRequestPending());
  EXPECT_TRUE(TakeBreakRequest());
  EXPECT_FALSE(TakeBreakRequest());
}

// Ctrl-C sets the break request and goes no further, so it issues no command; only the final Quit
// is recorded.
TEST(TuiBreakRequest, CtrlCKeyEventSetsItAndIsNotPassedOn) {
  Fixture f;
  (void)TakeBreakRequest();
  f.hb.push_key(key::CtrlC);
  f.run_queued();
  EXPECT_TRUE(TakeBreakRequest());
  EXPECT_EQ(f.app.commands, (std::vector<int>{cmd::Quit}));
}

// draw_view on a window in the desktop presents at once, so progress can be shown while the event
// loop is not running. The window's top at desktop row 7 is screen row 8, where the title appears
// in the border.
TEST(TuiApplication, ProgressShownWithPresentWhileTheLoopIsNotRunning) {
  Fixture f;
  Window w({18, 7, 62, 14}, " Message: ");
  w.set_scheme(Scheme::Gray);
  w.flags = {false, false, false, false};
  f.app.desktop().insert(w);
  int before = f.hb.presents();
  w.draw_view();
  EXPECT_EQ(f.hb.presents(), before + 1);
  EXPECT_NE(f.hb.row(8).find("═  Message:  ═"), std::string::npos) << f.hb.row(8);
}

// A view that takes the mouse on a press and counts the mouse events that
// reach it.
struct Grabber : View {
  Grabber() : View({1, 1, 5, 2}) {}
  int events = 0;
  // Takes every mouse event so none passes on. A press also captures the mouse, so later mouse
  // events go to this view.
  void handle_event(Event& e) override {
    if (!e.is_mouse()) return;
    ++events;
    if (e.type == EventType::MouseDown) capture_mouse();
    e.clear();
  }
};

// The grabber leaves the tree right after the press in each of three ways. The move and release
// that follow must not reach it, so its count stays at the press, and it no longer reaches an
// application.
TEST(TuiApplication, MouseCaptureEndsWhenTheCapturingViewLeavesTheTree) {
  // How the grabber leaves while the button is held: taken out of its window,
  // its window taken off the desktop, its window destroyed (the window only
  // showed it).
  enum class Leave { kOutOfItsWindow, kWindowOffTheDesktop, kWindowDestroyed };
  for (Leave how : {Leave::kOutOfItsWindow, Leave::kWindowOffTheDesktop, Leave::kWindowDestroyed}) {
    Fixture f;
    Grabber g;
    auto w = std::make_unique<Window>(Rect{10, 5, 30, 10}, "");
    w->insert(g);
    f.app.desktop().insert(*w);
    EXPECT_EQ(g.application(), &f.app);
    const Point at = g.to_global({1, 0});
    f.hb.push(Event::Mouse(EventType::MouseDown, at));
    f.hb.push_action([&] {
      if (how == Leave::kOutOfItsWindow) w->remove(g);
      if (how == Leave::kWindowOffTheDesktop) f.app.desktop().remove(*w);
      // Destroys the window while the grabber is still inside it; the grabber itself lives on.
      if (how == Leave::kWindowDestroyed) w.reset();
    });
    f.hb.push(Event::Mouse(EventType::MouseMove, at));
    f.hb.push(Event::Mouse(EventType::MouseUp, at));
    f.run_queued();
    EXPECT_EQ(g.events, 1) << static_cast<int>(how);
    EXPECT_EQ(g.application(), nullptr);
  }
}

TEST(TuiApplication, ModalViewInAnotherTreeIsRefused) {
  // It could never end the loop: its end_modal() would not reach the application.
  Fixture f;
  Group elsewhere({0, 0, 40, 10});
  Dialog d(Rect{0, 0, 20, 5}, "");
  elsewhere.insert(d);
  // exec_view throws std::logic_error and leaves the dialog in its own group.
  EXPECT_THROW(f.app.exec_view(d), std::logic_error);
  EXPECT_EQ(d.owner(), &elsewhere);
}

}  // namespace
}  // namespace tui
