/*
 * Checks the text helpers: code page 437 to Unicode conversion, UTF-8 decoding and encoding, cell
 * widths, tilde-marked hot keys, key names, and the cell buffer behind the headless screen.
 */
#include "tui/text.h"

#include <gtest/gtest.h>

#include "tui/cell_buffer.h"
#include "tui/event.h"

namespace tui {
namespace {

TEST(TuiCp437, CharactersTheShellShows) {
  struct Case { std::uint8_t code; char32_t expected; };
  const Case kCases[] = {
      {0xC4, U'─'}, {0xB3, U'│'}, {0xDA, U'┌'}, {0xD9, U'┘'}, {0xB0, U'░'}, {0xB1, U'▒'}, {0xFE, U'■'},
      {0x1E, U'▲'}, {0x1F, U'▼'}, {0x11, U'◄'}, {0x10, U'►'}, {0xE5, U'σ'}, {0xC9, U'╔'}, {0xBB, U'╗'},
      {0xCD, U'═'}, {0xBA, U'║'}, {'A', U'A'}, {0x80, U'Ç'}, {0xFF, U'\u00A0'}, {0x7F, U'⌂'}, {0x00, U' '},
  };
  for (const Case& c : kCases) EXPECT_EQ(Cp437ToUnicode(c.code), c.expected) << int(c.code);
}

// No two codes from 128 to 255 may map to the same character.
TEST(TuiCp437, WholeTableIsDistinctAbove127) {
  for (int a = 128; a < 256; ++a)
    for (int b = a + 1; b < 256; ++b) ASSERT_NE(Cp437ToUnicode(a), Cp437ToUnicode(b)) << a << " " << b;
}

TEST(TuiCp437, StringToUtf8) { EXPECT_EQ(Cp437ToUtf8("R\xE5 x"), "Rσ x"); }

TEST(TuiUtf8, RoundTrip) {
  std::string s = "Añ─σ■\U0001F600";
  EXPECT_EQ(ToUtf8(FromUtf8(s)), s);
  // Six code points give six cells, so the emoji counts as one cell here.
  EXPECT_EQ(CellWidth(s), 6);
}

TEST(TuiUtf8, MalformedBytesBecomeReplacementCharacters) {
  // Each bad byte becomes one U+FFFD: the lone 0xFF, and the lead byte 0xC3 with nothing after it.
  std::u32string u = FromUtf8("a\xFF\xC3");
  ASSERT_EQ(u.size(), 3u);
  EXPECT_EQ(u[1], U'\uFFFD');
  EXPECT_EQ(u[2], U'\uFFFD');
}

TEST(TuiHotText, TildesMarkTheHotKey) {
  HotText h = ParseHotText("O~K~");
  EXPECT_EQ(ToUtf8(h.text), "OK");
  // hot_mask has '1' for each character that was between tildes. The hot key is the lower-case
  // form of that letter.
  EXPECT_EQ(ToUtf8(h.hot_mask), "01");
  EXPECT_EQ(h.hot_key, U'k');
  // Tildes take no width, so "~F2~ Load" is 7 cells.
  EXPECT_EQ(HotTextWidth("~F2~ Load"), 7);
  EXPECT_EQ(ParseHotText("Load~&~Fit").hot_key, U'&');
  EXPECT_EQ(ParseHotText("Cancel").hot_key, 0u);
}

TEST(TuiKeys, Names) {
  EXPECT_EQ(key::Name(key::Alt('X')), "Alt-X");
  EXPECT_EQ(key::Name(key::Alt(key::F1)), "Alt-F1");
  EXPECT_EQ(key::Name(key::CtrlPgUp), "Ctrl-PgUp");
  EXPECT_EQ(key::Name(key::CtrlC), "Ctrl-C");
  EXPECT_EQ(key::Name('a'), "a");
  EXPECT_EQ(key::Alt('x'), key::Alt('X'));
  // An Alt combination carries no character. Alt-x and Alt-X give the same code.
  EXPECT_EQ(key::CharOf(key::Alt('x')), 0u);
}

TEST(TuiCellBuffer, RowsAsTextAndAttributes) {
  CellBuffer b(4, 2);
  b.set(1, 0, {U'σ', 0x1E});
  b.set(9, 9, {U'x', 0x1E});  // dropped
  EXPECT_EQ(b.row_text(0), " σ  ");
  EXPECT_EQ(b.row_attrs(0)[1], 0x1E);
  EXPECT_EQ(b.text(), " σ  \n    ");
  EXPECT_EQ(MakeAttr(kYellow, kBlue), 0x1E);
}

}  // namespace
}  // namespace tui
