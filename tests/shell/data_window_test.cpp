// The data window: lines read from the file as they are shown, the 32-bit
// list keys, and the mouse.
#include "shell/data_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "shell/commands.h"
#include "shell_fixture.h"

namespace shell {
namespace {

using testing::LinePairs;
using testing::ShellFixture;
namespace key = tui::key;

// Screen row of the window's bottom list line (rows 2..22 show lines).
constexpr int kFirstRow = 2, kLastRow = 22;

TEST(DataWindow, MillionPairsOpenAndScrollToTheEnd) {
  ShellFixture f;
  // A sparse file of zeros: a million valid pairs without writing 20 MB.
  const std::string path = f.File("BIG.DAT");
  { std::ofstream(path, std::ios::binary); }
  ASSERT_EQ(::truncate(path.c_str(), 20'000'000), 0);
  f.Load(path);
  f.Expect([&] {
    EXPECT_TRUE(f.hb.row(kFirstRow).find("    1)  ") != std::string::npos) << f.hb.row(kFirstRow);
  });
  f.Key(key::CtrlPgDn);
  f.Expect([&] {
    EXPECT_EQ(f.hb.row(kLastRow).substr(3, 10), "1000000)  ") << f.hb.row(kLastRow);
    EXPECT_EQ(f.state.window->list().focused(), 999999);
  });
  f.Key(key::CtrlPgUp);
  f.Expect([&] {
    EXPECT_EQ(f.state.window->list().focused(), 0);
    EXPECT_EQ(f.state.window->list().delta().y, 0);
  });
  f.Run();
}

TEST(DataWindow, KeysMoveTheFocusAndScroll) {
  ShellFixture f;
  qx::testing::WriteDataFile(f.File("A.DAT"), LinePairs(40000));
  f.Load(f.File("A.DAT"));
  f.Key(key::PgDn);
  f.Expect([&] {
    // The first event moved the focus from -1 to 0; PgDn moves it by 20.
    EXPECT_EQ(f.state.window->list().focused(), 20);
    EXPECT_EQ(f.state.window->list().delta().y, 0);
  });
  f.Key(key::PgDn);
  f.Expect([&] {
    EXPECT_EQ(f.state.window->list().focused(), 40);
    EXPECT_EQ(f.state.window->list().delta().y, 20);  // focused line on the bottom row
    EXPECT_NE(f.hb.row(kLastRow).find("   41)  "), std::string::npos);
  });
  f.Key(key::CtrlPgDn);
  f.Key(key::Down);  // already on the last pair: nothing moves
  f.Expect([&] {
    EXPECT_EQ(f.state.window->list().focused(), 39999);
    EXPECT_EQ(f.state.window->list().delta().y, 39979);
    EXPECT_NE(f.hb.row(kLastRow).find("40000)  "), std::string::npos);
  });
  f.Key(key::Up, 25);
  f.Expect([&] {
    EXPECT_EQ(f.state.window->list().focused(), 39974);
    EXPECT_EQ(f.state.window->list().delta().y, 39974);
  });
  f.Run();
}

TEST(DataWindow, HorizontalScrollingShowsTheRestOfTheLine) {
  ShellFixture f;
  qx::testing::WriteDataFile(f.File("A.DAT"), LinePairs(3));
  f.Load(f.File("A.DAT"));
  f.Key(key::End);
  f.Expect([&] {
    EXPECT_EQ(f.state.window->list().delta().x, 120 - 78);
  });
  f.Key(key::Home);
  f.Expect([&] { EXPECT_EQ(f.state.window->list().delta().x, 0); });
  f.Run();
}

TEST(DataWindow, ClickFocusesThePairAndOpensChangePair) {
  ShellFixture f;
  qx::testing::WriteDataFile(f.File("A.DAT"), LinePairs(100));
  f.Load(f.File("A.DAT"));
  f.Key(key::Down, 30);  // scrolls: the focus reaches the bottom row
  f.Key(key::Up, 20);    // back up: top line is now 10
  f.Expect([&] { ASSERT_EQ(f.state.window->list().delta().y, 10); });
  f.hb.push_click(10, kFirstRow + 3);  // the fourth shown row: pair 14
  f.Expect([&] {
    EXPECT_TRUE(f.Shows("Change Pair:"));
    EXPECT_TRUE(f.Shows(" 1.40000000000000E+0001"));
    EXPECT_EQ(f.state.window->list().focused(), 13);
  });
  f.Key(key::Esc);
  f.Run();
}

TEST(DataWindow, DeletingTheLastPairFocusesTheNewLastAndClicksBelowDoNothing) {
  ShellFixture f;
  qx::testing::WriteDataFile(f.File("A.DAT"), LinePairs(3));
  f.Load(f.File("A.DAT"));
  f.Key(key::CtrlPgDn);
  f.Key(key::Del);
  f.Expect([&] {
    EXPECT_EQ(f.state.window->list().focused(), 1);
    // The highlight is on pair 2, and the emptied row is drawn plainly.
    EXPECT_NE(f.hb.attr_at(3, kFirstRow + 1), f.hb.attr_at(3, kFirstRow));
    EXPECT_EQ(f.hb.attr_at(3, kFirstRow + 2), f.hb.attr_at(3, kFirstRow));
  });
  f.hb.push_click(10, kFirstRow + 5);  // below the data
  f.Expect([&] {
    EXPECT_FALSE(f.Shows("Change Pair:"));
    EXPECT_EQ(f.state.window->list().focused(), 1);
  });
  f.Key(key::Del, 2);  // now empty: no row is highlighted
  f.Expect([&] {
    EXPECT_EQ(f.state.window->list().limit().y, 0);
    EXPECT_EQ(f.hb.attr_at(3, kFirstRow), f.hb.attr_at(3, kFirstRow + 1));
  });
  f.Run();
}

TEST(DataWindow, MouseWheelScrollsAndDragsTheFocusAlong) {
  ShellFixture f;
  qx::testing::WriteDataFile(f.File("A.DAT"), LinePairs(100));
  f.Load(f.File("A.DAT"));
  f.hb.push(tui::Event::Wheel({10, kFirstRow + 5}, 4));
  f.Expect([&] {
    EXPECT_EQ(f.state.window->list().delta().y, 4 * tui::kWheelLines);
    EXPECT_EQ(f.state.window->list().focused(), 4 * tui::kWheelLines);  // kept on a shown line
    EXPECT_FALSE(f.Shows("Change Pair:"));
  });
  f.hb.push(tui::Event::Wheel({10, kFirstRow + 5}, -1));
  f.Expect([&] { EXPECT_EQ(f.state.window->list().delta().y, 3 * tui::kWheelLines); });
  f.Run();
}

TEST(DataWindow, RightButtonDoesNothing) {
  ShellFixture f;
  qx::testing::WriteDataFile(f.File("A.DAT"), LinePairs(5));
  f.Load(f.File("A.DAT"));
  f.hb.push_click(10, kFirstRow + 2, tui::kRightButton);
  f.Expect([&] {
    EXPECT_FALSE(f.Shows("Change Pair:"));
    EXPECT_EQ(f.state.window->list().focused(), 0);
  });
  f.Run();
}

TEST(DataWindow, EmptyFileShowsNoLinesAndIgnoresClicks) {
  ShellFixture f;
  f.Key(key::Alt(key::F1));
  f.Type(f.File("NEW.DAT"));
  f.Key(key::Enter);
  f.Key(key::Esc);  // leaves the add loop with no pair
  f.hb.push_click(10, kFirstRow);
  f.Expect([&] {
    EXPECT_FALSE(f.Shows("Change Pair:"));
    EXPECT_EQ(f.state.window->list().focused(), 0);
    EXPECT_EQ(f.hb.row(kFirstRow).find(")"), std::string::npos);
  });
  f.Run();
}

}  // namespace
}  // namespace shell
