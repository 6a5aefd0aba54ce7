// The text pages: framed box, field editor, number entry, and the help,
// label and viewing-area pages driven by keys.

#include <gtest/gtest.h>

#include <string>

#include "graph/text_page_view.h"
#include "graph/text_tools.h"
#include "graph/view_mapping.h"
#include "graph/viewer_pages.h"
#include "test_screen.h"

namespace graph {
namespace {

using gfx::CharKey;
namespace keys = gfx::keys;
using testing::TestScreen;

// Builds the keys for the text as one list; TestScreen::Typed later gives each key its own wait.
std::vector<gfx::KeyCode> Type(const std::string& text) {
  std::vector<gfx::KeyCode> k;
  for (char c : text) k.push_back(CharKey(c));
  return k;
}

// `a` is taken by value, so the left list is copied and the right one appended, which lets cases
// chain Type("abc") + std::vector{keys::Enter}.
std::vector<gfx::KeyCode> operator+(std::vector<gfx::KeyCode> a, const std::vector<gfx::KeyCode>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(FramedBox, LightTopLeftDarkBottomRightAndTheInteriorBecomesTheWindow) {
  gfx::TextScreen t;
  t.TextBackground(1);
  t.TextColor(14);
  FramedBox(t, 1, 1, 80, 24);
  EXPECT_EQ(t.At(1, 1).ch, 0xDA);
  // The attribute's low nibble is the foreground: 15 on the top and left edges, 0 on the bottom
  // and right ones.
  EXPECT_EQ(t.At(1, 1).attr & 0x0F, 15);
  EXPECT_EQ(t.At(40, 1).ch, 0xC4);
  EXPECT_EQ(t.At(1, 12).ch, 0xB3);
  EXPECT_EQ(t.At(80, 24).ch, 0xD9);
  EXPECT_EQ(t.At(80, 24).attr & 0x0F, 0);
  EXPECT_EQ(t.At(80, 12).ch, 0xB3);
  EXPECT_EQ(t.At(80, 12).attr & 0x0F, 0);
  // The two off-diagonal corners stay blank.
  EXPECT_EQ(t.At(1, 24).ch, ' ');
  EXPECT_EQ(t.At(80, 1).ch, ' ');
  EXPECT_EQ(t.GetWindow(), (gfx::TextWindow{2, 2, 79, 23}));
  // TextBackground(1) and TextColor(14) make 1 × 16 + 14 = 0x1E.
  EXPECT_EQ(t.TextAttr(), 0x1E);  // the caller's attribute is back
  EXPECT_EQ(t.At(2, 2).attr, 0x1E);  // interior cleared in it
  EXPECT_FALSE(t.CursorVisible());
}

// The field starts where the cursor is left, at column 5 of row 3.
std::string RunField(int length, TestScreen& ts) {
  ts.screen.Text().GotoXY(5, 3);
  return ReadField(ts.screen, length);
}

TEST(ReadField, EditsAtTheEndOnly) {
  struct Case {
    const char* name;
    std::vector<gfx::KeyCode> keys;
    int length;
    std::string expected;
  };
  // Only the end of the text is edited. Del removes like Backspace, Esc empties the field and
  // cursor keys are dropped. A field of length 4 keeps 5 characters and drops the sixth.
  const Case cases[] = {
      {"plain", Type("abc") + std::vector{keys::Enter}, 50, "abc"},
      {"backspace", Type("abc") + std::vector{keys::Backspace} + Type("d") + std::vector{keys::Enter}, 50, "abd"},
      {"del acts as backspace", Type("ab") + std::vector{keys::Del, keys::Enter}, 50, "a"},
      {"backspace at the start", std::vector{keys::Backspace} + Type("x") + std::vector{keys::Enter}, 50, "x"},
      {"esc empties", Type("abc") + std::vector{keys::Esc, keys::Enter}, 50, ""},
      {"esc then more", Type("abc") + std::vector{keys::Esc} + Type("9") + std::vector{keys::Enter}, 50, "9"},
      {"cursor keys ignored", Type("ab") + std::vector{keys::Left, keys::Home, keys::End, keys::F1} + Type("c") +
                                  std::vector{keys::Enter}, 50, "abc"},
      {"length + 1 characters", Type("123456") + std::vector{keys::Enter}, 4, "12345"},
  };
  for (const Case& c : cases) {
    // Typed gives every key its own wait, as a user typing would.
    TestScreen ts(TestScreen::Typed(c.keys));
    EXPECT_EQ(RunField(c.length, ts), c.expected) << c.name;
  }
}

TEST(ReadField, FiftyOneCharactersForALabel) {
  const std::string long_text(60, 'x');
  TestScreen ts(TestScreen::Typed(Type(long_text) + std::vector{keys::Enter}));
  EXPECT_EQ(RunField(50, ts), std::string(51, 'x'));
}

TEST(ReadField, ShowsTheTextInYellowOnBlackAndRestoresTheAttribute) {
  TestScreen ts(TestScreen::Typed(Type("hi") + std::vector{keys::Enter}));
  gfx::TextScreen& t = ts.screen.Text();
  t.TextBackground(1);
  t.TextColor(14);
  RunField(3, ts);
  EXPECT_EQ(t.At(5, 3).ch, 'h');
  EXPECT_EQ(t.At(5, 3).attr, 0x0E);
  // With length 3 the field spans columns 5 to 8, so column 9 is outside it.
  EXPECT_EQ(t.At(8, 3).attr, 0x0E);  // the blanked field: length + 1 cells
  EXPECT_EQ(t.At(9, 3).attr, 0x07);
  EXPECT_EQ(t.TextAttr(), 0x1E);
}

TEST(ViewerPages, HelpPageListsTheHotkeysWithEAndPInWhite) {
  TestScreen ts(TestScreen::Typed({CharKey('x')}));
  ShowHotkeyHelp(ts.screen);
  // One frame means one wait.
  EXPECT_EQ(ts.frames->size(), 1u);  // one wait, for any key
  EXPECT_TRUE(ts.screen.InGraphMode());
  // The page is drawn on the text screen, and the screen is back in graph mode afterwards, so its
  // text can still be read here.
  const gfx::TextScreen& t = ts.screen.Text();  // the page stays behind the graphics
  // Compares from the third character of the row onward.
  auto line = [&](int row, const std::string& text) { return t.RowText(row).substr(2, text.size()) == text; };
  EXPECT_TRUE(line(2, " F3 / Alt F3  -  CYCLE FORWARD/BACKWARD THROUGH DATA POINT MARKS "));
  EXPECT_TRUE(line(14, " C            -  DISPLAYS EQUATION (C)OEFF. / GET POLYNOMIAL R,\xE5,MaxErr  "));
  EXPECT_TRUE(line(24, " Ins          -  LABEL AXES    "));
  for (int row = 2; row <= 24; ++row) {
    // Rows 16 and 18 have foreground 15, giving 0x1F; the other rows have 0x1E.
    const bool white = row == 16 || row == 18;
    EXPECT_EQ(t.At(5, row).attr, white ? 0x1F : 0x1E) << "row " << row;
  }
  EXPECT_EQ(t.At(79, 25).ch, 0xD9);
}

TEST(ViewerPages, LabelPageReplacesBothLabelsAndTurnsThemOn) {
  // The first Enter ends the X label. The second leaves Y empty, and that empty label replaces
  // "old".
  TestScreen ts(TestScreen::Typed(Type("Time") + std::vector{keys::Enter, keys::Enter}));
  GraphView v;
  v.YLabel = "old";
  EnterAxisLabels(ts.screen, v);
  EXPECT_EQ(v.XLabel, "Time");
  EXPECT_EQ(v.YLabel, "");
  EXPECT_TRUE(v.AxisLabels);
  EXPECT_TRUE(ts.screen.InGraphMode());
  EXPECT_EQ(ts.screen.Text().RowText(7).substr(2, 20), "Enter X Label : Time");
}

TEST(ViewerPages, ViewingAreaPage) {
  struct Case {
    const char* name;
    std::vector<std::string> entries;
    std::size_t waits;
    long double l, r, b, t;
  };
  // Entries come in page order: upper left X, upper left Y, lower right X, lower right Y. Each key
  // takes one wait, so four full entries need 2 + 3 + 3 + 2 = 10 waits. A bad or empty entry ends
  // the page at its Enter, after 3 waits. A rejected area keeps ResetView's -1, 11, 90, 210, and
  // zoom stays 4.
  const Case cases[] = {
      {"new area", {"0", "10", "10", "0"}, 10, 0, 10, 0, 10},
      {"upside down is ignored", {"0", "0", "10", "10"}, 10, -1, 11, 90, 210},
      {"first bad entry ends the page", {"1x", "10", "10", "0"}, 3, -1, 11, 90, 210},
      {"empty entry ends the page", {"0", "", "10", "0"}, 3, -1, 11, 90, 210},
  };
  for (const Case& c : cases) {
    std::vector<gfx::KeyCode> k;
    for (const std::string& e : c.entries) k = k + Type(e) + std::vector{keys::Enter};
    TestScreen ts(TestScreen::Typed(k));
    GraphView v;
    ResetView(v, {0, 10, 100, 200});
    v.Zoom = 4;
    EnterViewingArea(ts.screen, v);
    EXPECT_EQ(ts.frames->size(), c.waits) << c.name;
    EXPECT_NEAR(v.Left, c.l, 1e-15) << c.name;
    EXPECT_NEAR(v.Right, c.r, 1e-15) << c.name;
    // The y corners, near 200, get a looser tolerance than x.
    EXPECT_NEAR(v.Bottom, c.b, 1e-13) << c.name;
    EXPECT_NEAR(v.Top, c.t, 1e-13) << c.name;
    EXPECT_EQ(v.Zoom, 4) << c.name;
    EXPECT_TRUE(ts.screen.InGraphMode());
  }
}

TEST(ViewerPages, ViewingAreaPageShowsTheCurrentCorners) {
  // A lone Enter leaves the first entry empty, which ends the page once it has been drawn.
  TestScreen ts(TestScreen::Typed({keys::Enter}));
  GraphView v;
  ResetView(v, {0, 10, 100, 200});
  EnterViewingArea(ts.screen, v);
  const gfx::TextScreen& t = ts.screen.Text();
  EXPECT_EQ(t.RowText(2).substr(2, 39), "Upper Left  X : -1.00000000000000E+0000");
  // Corners print with 14 decimals and a four-digit exponent; lower right Y is the bottom, 90.
  EXPECT_EQ(t.RowText(5).substr(2, 39), "Lower Right Y :  9.00000000000000E+0001");
  EXPECT_EQ(t.RowText(7).substr(2, 26), "Enter New Upper Left X  : ");
}

}  // namespace
}  // namespace graph

namespace graph {
namespace {

TEST(DrawTextPage, SectionsInOrderWithTheirFramesAndColours) {
  qx::TextPage page;
  page.background = 1;
  page.cursor_visible = true;
  // Positions in a framed section are relative to the frame's interior: (2, 1) lands at column 3,
  // row 2, and (2, 2) lands at row 3.
  page.sections.push_back({qx::TextFrame{1, 1, 80, 24}, {{2, 1, "Moments", 14}, {2, 2, "Mean", 15}}});
  page.sections.push_back({std::nullopt, {{1, 25, "Press a key", 14}}});
  gfx::TextScreen t;
  DrawTextPage(t, page);
  EXPECT_EQ(t.At(1, 1).ch, 0xDA);
  EXPECT_EQ(t.RowText(2).substr(2, 7), "Moments");
  // Colours 14 and 15 on background 1 give 0x1E and 0x1F.
  EXPECT_EQ(t.At(3, 2).attr, 0x1E);
  EXPECT_EQ(t.At(3, 3).attr, 0x1F);
  EXPECT_EQ(t.RowText(25).substr(0, 11), "Press a key");  // unframed: whole-screen positions
  EXPECT_EQ(t.At(40, 25).attr & 0xF0, 0x10);             // cleared in the page's background
  EXPECT_TRUE(t.CursorVisible());
}

}  // namespace
}  // namespace graph
