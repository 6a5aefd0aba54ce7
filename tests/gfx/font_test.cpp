// The font readers and the text metrics the viewer's layout depends on.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "gfx/fonts.h"
#include "gfx/test_fonts.h"
#include "gfx/text_style.h"

namespace gfx {
namespace {

// 95 blank glyphs (advance 16) and an 'H' from -12 to 9, as a Hershey file.
std::string MiniFont(const std::string& h_record) {
  // Builds one record per character from space to '~'. Each is the blank record except 'H', which
  // gets h_record. In "12345  1JZ" the first 5 columns are a number and the next 3 the vertex
  // count. Its single vertex "JZ" holds the left and right bearings as distances from 'R', -8 and
  // 8, which gives the advance of 16.
  std::string text;
  for (int c = 32; c < 127; ++c) text += c == 'H' ? h_record + "\n" : "12345  1JZ\n";
  return text;
}

TEST(StrokeFontReader, ReadsPenMovesAndSideBearings) {
  // Each letter pair is a point measured from 'R', and " R" lifts the pen. So "G]" gives bearings
  // -11 and 11, "KF" then "K[" give (-7, -12) to (-7, 9), and the two pen lifts split the 9
  // vertices into three strokes.
  const StrokeFont f = StrokeFont::Parse(MiniFont("    8  9G]KFK[ RYFY[ RKPYP"), "mini");
  const StrokeGlyph* h = f.Glyph('H');
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->left, -11);
  EXPECT_EQ(h->right, 11);
  ASSERT_EQ(h->strokes.size(), 3u);
  EXPECT_EQ(h->strokes[0], (std::vector<StrokePoint>{{-7, -12}, {-7, 9}}));
  EXPECT_EQ(h->strokes[2], (std::vector<StrokePoint>{{-7, -2}, {7, -2}}));
  // Cap top and baseline come from the H's highest and lowest points.
  EXPECT_EQ(f.CapTop(), -12);
  EXPECT_EQ(f.Baseline(), 9);
  EXPECT_EQ(f.Glyph(' ')->Advance(), 16);
  // Only the printable range has glyphs: a code above 126 and a control character both give null.
  EXPECT_EQ(f.Glyph(200), nullptr);
  EXPECT_EQ(f.Glyph('\n'), nullptr);
}

TEST(StrokeFontReader, JoinsRecordsThatContinueOnTheNextLine) {
  // The record breaks after a pen lift yet still yields three strokes. 'I' still reads the blank
  // record that follows, so the continuation line did not count as a record of its own.
  const StrokeFont f = StrokeFont::Parse(MiniFont("    8  9G]KFK[ R\nYFY[ RKPYP"), "mini");
  EXPECT_EQ(f.Glyph('H')->strokes.size(), 3u);
  EXPECT_EQ(f.Glyph('I')->Advance(), 16);
}

TEST(StrokeFontReader, RejectsBrokenFilesWithTheirPlace) {
  // Messages carry the name given to Parse and, for faults inside a record, a 1-based line number.
  // The 8-column head is the 5-column number plus the 3-column vertex count; "3JZRR" promises 3
  // vertices but holds only 2.
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {"12345 xx JZ\n", "mini: line 1: vertex count is not a number"},
      {"12345  3JZRR", "mini: line 1: glyph ends before its 3 vertices"},
      {"123\n", "mini: line 1: record shorter than its 8-column head"},
      {"12345  1JZ\n12345  1JZ\n", "mini: 2 glyphs, but a font needs the 95 printable ASCII characters"},
      {MiniFont("    8  1JZ"), "mini: the capital H has no strokes, so the font has no cap height"},
      {"12345  1JZ junk\n", "mini: line 1: text after the glyph's last vertex"},
  };
  // ADD_FAILURE is used instead of FAIL because FAIL returns from the test and would skip the
  // remaining cases.
  for (const Case& c : cases) {
    try {
      StrokeFont::Parse(c.text, "mini");
      ADD_FAILURE() << "accepted: " << c.text.substr(0, 20);
    } catch (const FontError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(FontLoading, MissingFileNamesFileAndReason) {
  FontPaths paths;
  // Only the triplex path points at a missing file, so the error has to name that file together
  // with the system's reason.
  paths.triplex = "/nonexistent/rowmant.jhf";
  try {
    LoadFonts(paths);
    FAIL() << "no error";
  } catch (const FontError& e) {
    EXPECT_EQ(std::string(e.what()), "/nonexistent/rowmant.jhf: No such file or directory");
  }
}

TEST(FontLoading, InstalledFacesHaveTheRomanCapHeight) {
  const Fonts& f = testing::InstalledFonts();
  // Both stroke faces measure 21 units from cap top to baseline, and the console font is 16 rows
  // high.
  EXPECT_EQ(f.small.CapHeight(), 21);
  EXPECT_EQ(f.triplex.CapHeight(), 21);
  EXPECT_EQ(f.console.Height(), 16);
  for (int c = 32; c < 127; ++c) {
    EXPECT_NE(f.small.Glyph(static_cast<unsigned char>(c)), nullptr) << c;
    EXPECT_NE(f.triplex.Glyph(static_cast<unsigned char>(c)), nullptr) << c;
  }
}

TEST(BitmapFontReader, ReadsGlyphRowsOfTheConsoleFont) {
  const BitmapFont& f = testing::InstalledFonts().console;
  // A full block is lit everywhere, a blank nowhere; the frame corner
  // 0xDA has its horizontal bar in the right half only.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) {
      EXPECT_TRUE(f.Pixel(0xDB, x, y));
      EXPECT_FALSE(f.Pixel(' ', x, y));
    }
  // Finds the last row lit in column 0 of glyph 0xC4, then checks the corner glyph on that row:
  // dark at its left edge, lit at its right.
  int bar_row = -1;
  for (int y = 0; y < 16; ++y)
    if (f.Pixel(0xC4, 0, y)) bar_row = y;
  ASSERT_GE(bar_row, 0);
  EXPECT_FALSE(f.Pixel(0xDA, 0, bar_row));
  EXPECT_TRUE(f.Pixel(0xDA, 7, bar_row));
}

TEST(BitmapFontReader, RejectsWhatIsNotAPsf1Font) {
  // Four bytes that are not a PSF1 header are rejected outright.
  const std::vector<std::uint8_t> not_psf = {0x72, 0xb5, 0x4a, 0x86};
  EXPECT_THROW(BitmapFont::Parse(not_psf, "x"), FontError);
  // A PSF1 header: two magic bytes, a mode byte of 0 and 16 rows per glyph. 256 glyphs of 16 bytes
  // after the 4-byte head need 4 + 4096 = 4100 bytes, more than the 100 given.
  std::vector<std::uint8_t> truncated = {0x36, 0x04, 0x00, 16};
  truncated.resize(100);
  try {
    BitmapFont::Parse(truncated, "x.psf");
    FAIL();
  } catch (const FontError& e) {
    EXPECT_EQ(std::string(e.what()), "x.psf: truncated: 100 bytes, 256 glyphs need 4100");
  }
  // Load on a missing path throws FontError too, also for a .gz name.
  EXPECT_THROW(BitmapFont::Load("/nonexistent.psf.gz"), FontError);
}

TEST(BitmapFontReader, ReadsAnUncompressedFileToo) {
  // Same header with 8 rows per glyph. The first row of 'A' is set to 0x81, whose two end bits
  // light pixels 0 and 7.
  std::vector<std::uint8_t> bytes = {0x36, 0x04, 0x00, 8};
  bytes.resize(4 + 256 * 8, 0);
  bytes[4 + 'A' * 8] = 0x81;
  const std::string path = std::filesystem::temp_directory_path() / "gfx_font_test.psf";
  // The temporary ofstream is closed at the end of this statement, so the bytes are on disk before
  // Load reads them.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const BitmapFont f = BitmapFont::Load(path);
  std::remove(path.c_str());
  EXPECT_EQ(f.Height(), 8);
  EXPECT_TRUE(f.Pixel('A', 0, 0));
  EXPECT_TRUE(f.Pixel('A', 7, 0));
  EXPECT_FALSE(f.Pixel('A', 3, 0));
}

// The viewer's layout constants hold with these sizes.
TEST(TextMetrics, SmallFontAtSize4FitsTheTenPixelLinePitch) {
  const Fonts& f = testing::InstalledFonts();
  const TextStyle small4{FontId::Small, TextDirection::Horizontal, 4};
  // Size-4 small text is 8 to 10 rows tall, so it fits the viewer's ten-row line pitch.
  EXPECT_LE(TextHeight(f, small4), 10);
  EXPECT_GE(TextHeight(f, small4), 8);
  // Lines 10 rows apart never overlap, descenders included.
  int lowest = -1000;
  // Takes the lowest point of any segment of a descender-heavy sample anchored at row 55; it has
  // to stay above 65, the next line's anchor.
  for (const TextSegment& s : LayoutStrokeText(f, small4, 0, 55, "Agjpqy|"))
    lowest = std::max({lowest, s.y1, s.y2});
  EXPECT_LT(lowest, 65);
  // The right-hand status lines fit the 250 columns they are given.
  EXPECT_LT(TextWidth(f, small4, "Standard Error: " + std::string(20, '8')), 250);
}

TEST(TextMetrics, TriplexTitleAtSize4StaysBetweenRows5And35) {
  const Fonts& f = testing::InstalledFonts();
  const TextStyle title{FontId::Triplex, TextDirection::Horizontal, 4};
  int top = 1000, bottom = -1000;
  // With the default justification, the title's highest point lands exactly on anchor row 5 and
  // nothing reaches below row 35.
  for (const TextSegment& s : LayoutStrokeText(f, title, 35, 5, "Exponential Fit gjpqy")) {
    top = std::min({top, s.y1, s.y2});
    bottom = std::max({bottom, s.y1, s.y2});
  }
  EXPECT_EQ(top, 5);
  EXPECT_LE(bottom, 35);
}

TEST(TextMetrics, SizesScaleLinearlyAndAreLimitedTo1To10) {
  // Triplex size 4 is the unscaled face and size 2 is half of it; small size 6 is also half. Sizes
  // outside 1 to 10 clamp: 0 scales like 1 and 99 like 10.
  EXPECT_DOUBLE_EQ(StrokeScale(FontId::Triplex, 4), 1.0);
  EXPECT_DOUBLE_EQ(StrokeScale(FontId::Triplex, 2), 0.5);
  EXPECT_DOUBLE_EQ(StrokeScale(FontId::Small, 6), 0.5);
  EXPECT_DOUBLE_EQ(StrokeScale(FontId::Small, 0), StrokeScale(FontId::Small, 1));
  EXPECT_DOUBLE_EQ(StrokeScale(FontId::Small, 99), StrokeScale(FontId::Small, 10));
  const Fonts& f = testing::InstalledFonts();
  const TextStyle big{FontId::Triplex, TextDirection::Horizontal, 9};
  // Even at size 9 this word stays under 640 columns wide.
  EXPECT_LT(TextWidth(f, big, "Varnoquil"), 640);
}

TEST(TextMetrics, VerticalTextIsTheHorizontalTurnedCounterClockwise) {
  const Fonts& f = testing::InstalledFonts();
  TextStyle h{FontId::Small, TextDirection::Horizontal, 4};
  TextStyle v = h;
  v.direction = TextDirection::Vertical;
  const auto hs = LayoutStrokeText(f, h, 100, 200, "1.5E+0003");
  const auto vs = LayoutStrokeText(f, v, 100, 200, "1.5E+0003");
  ASSERT_EQ(hs.size(), vs.size());
  for (std::size_t i = 0; i < hs.size(); ++i) {
    // (x, y) relative to the anchor becomes (y, -x).
    EXPECT_EQ(vs[i].x1 - 100, hs[i].y1 - 200);
    EXPECT_EQ(vs[i].y1 - 200, -(hs[i].x1 - 100));
  }
  // Turning the text changes no advance, so the width is the same in both directions.
  EXPECT_EQ(TextWidth(f, v, "abc"), TextWidth(f, h, "abc"));
}

TEST(TextMetrics, CentredJustificationCentresTheAdvanceAndCapitals) {
  const Fonts& f = testing::InstalledFonts();
  TextStyle s{FontId::Triplex, TextDirection::Horizontal, 4, HorizontalJustify::Center, VerticalJustify::Center};
  int left = 1000, right = -1000, top = 1000, base = -1000;
  // Collects the bounding box of every stroke of "HIH" laid out around the anchor (320, 200).
  for (const TextSegment& seg : LayoutStrokeText(f, s, 320, 200, "HIH")) {
    left = std::min({left, seg.x1, seg.x2});
    right = std::max({right, seg.x1, seg.x2});
    top = std::min({top, seg.y1, seg.y2});
    base = std::max({base, seg.y1, seg.y2});
  }
  // Centred justification has to put the box's middle within one pixel of the anchor on both axes.
  // "HIH" has no descenders, so the vertical middle is that of the capitals.
  EXPECT_NEAR((left + right) / 2.0, 320, 1.0);
  EXPECT_NEAR((top + base) / 2.0, 200, 1.0);
}

// The rounding at small sizes must not merge a colon's dots into a bar; a
// lone dot (the full stop) keeps its shape.
TEST(TextMetrics, AColonStaysTwoSeparateDotsAtEverySize) {
  const Fonts& f = testing::InstalledFonts();
  for (int size = 1; size <= 10; ++size) {
    SCOPED_TRACE(size);
    const TextStyle s{FontId::Small, TextDirection::Horizontal, size};
    // Every row touched by any segment of ':'. A gap exists when the span from lowest to highest
    // row exceeds the number of rows: dots on rows 0-1 and 4-5 span 6 rows but touch only 4.
    std::set<int> rows;
    for (const TextSegment& seg : LayoutStrokeText(f, s, 0, 0, ":"))
      for (int y = std::min(seg.y1, seg.y2); y <= std::max(seg.y1, seg.y2); ++y) rows.insert(y);
    ASSERT_FALSE(rows.empty());
    EXPECT_GT(*rows.rbegin() - *rows.begin() + 1, static_cast<int>(rows.size())) << "no gap between the dots";
  }
  const TextStyle s4{FontId::Small, TextDirection::Horizontal, 4};
  // At size 4 the full stop is still drawn with more than one segment rather than shrinking to a
  // single one.
  EXPECT_GT(LayoutStrokeText(f, s4, 0, 0, ".").size(), 1u);
}

TEST(TextMetrics, CharactersWithoutAGlyphTakeABlanksWidth) {
  const Fonts& f = testing::InstalledFonts();
  const TextStyle s{FontId::Small, TextDirection::Horizontal, 4};
  // The byte 0xE5 has no glyph in the small face. It takes a space's width, and the segment count
  // matches the string with a space.
  EXPECT_EQ(TextWidth(f, s, "a\xE5" "b"), TextWidth(f, s, "a b"));
  EXPECT_EQ(LayoutStrokeText(f, s, 0, 0, "a\xE5" "b").size(), LayoutStrokeText(f, s, 0, 0, "a b").size());
}

}  // namespace
}  // namespace gfx
