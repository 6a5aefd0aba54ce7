// The format-string language and the line rules of qx515-convert, tested on
// its parts; convert_run_test.cpp runs the real program.

#include <clocale>

#include <gtest/gtest.h>

#include "fields.h"
#include "format.h"
#include "line_converter.h"
#include "support/temp_files.h"

namespace {

using convert::Format;

// Each row gives a format string and the fields ParseFormat must produce. The first two rows show
// the defaults: x in column 1, y in column 2, all four separators, no skipped lines, '#' as
// comment character and '.' as decimal mark.
TEST(ConvertFormatTest, GoodFormatStrings) {
  struct Case {
    const char* text;
    int x, y;
    const char* seps;  // b t c s for blank, tab, comma, semicolon
    long long skip;
    const char* comment;
    char mark;
  };
  // Keys and words are matched without regard to case ("X=3", "DECIMAL=Comma"). decimal=comma
  // alone removes comma from the separators, giving "bts". "comment=" with nothing after it leaves
  // no comment characters, and x=0 is accepted.
  const Case cases[] = {
      {"", 1, 2, "btcs", 0, "#", '.'},
      {"   ", 1, 2, "btcs", 0, "#", '.'},
      {"X=3 Y=1", 3, 1, "btcs", 0, "#", '.'},
      {"x=0 y=999", 0, 999, "btcs", 0, "#", '.'},
      {"sep=tab+Semicolon", 1, 2, "ts", 0, "#", '.'},
      {"sep=blank", 1, 2, "b", 0, "#", '.'},
      {"decimal=comma", 1, 2, "bts", 0, "#", ','},
      {"DECIMAL=Comma sep=semicolon", 1, 2, "s", 0, "#", ','},
      {"comment=", 1, 2, "btcs", 0, "", '.'},
      {"comment=%!;", 1, 2, "btcs", 0, "%!;", '.'},
      {"skip=12  x=2", 2, 2, "btcs", 12, "#", '.'},
      {"skip=999999999", 1, 2, "btcs", 999999999, "#", '.'},
  };
  for (const Case& c : cases) {
    const base::Result<Format> parsed = convert::ParseFormat(c.text);
    ASSERT_TRUE(parsed) << c.text << ": " << parsed.error();
    const Format& f = *parsed;
    // The separator letters are built in the fixed order b, t, c, s, so the expected strings must
    // use that order.
    const std::string seps = std::string(f.blank_separates ? "b" : "") + (f.tab_separates ? "t" : "") +
                             (f.comma_separates ? "c" : "") + (f.semicolon_separates ? "s" : "");
    EXPECT_EQ(f.x_column, c.x) << c.text;
    EXPECT_EQ(f.y_column, c.y) << c.text;
    EXPECT_EQ(seps, c.seps) << c.text;
    EXPECT_EQ(f.skip_lines, c.skip) << c.text;
    EXPECT_EQ(f.comment_chars, c.comment) << c.text;
    EXPECT_EQ(f.decimal_mark, c.mark) << c.text;
  }
}

// Each bad string must fail with a message that contains the refused part. Out of range are
// columns above 999 or below 0, y=0, and a skip of a billion or more. A key given twice is
// refused, and so is comma as both decimal mark and separator.
TEST(ConvertFormatTest, BadFormatStringsSayWhatIsWrong) {
  struct Case {
    const char* text;
    const char* names;
  };
  const Case cases[] = {
      {"x", "\"x\""},           {"x=", "x="},           {"x=1000", "x=1000"},   {"x=-1", "x=-1"},
      {"y=0", "y=0"},           {"x=1a", "x=1a"},       {"foo=1", "foo=1"},     {"sep=pipe", "sep=pipe"},
      {"sep=", "sep="},         {"sep=tab+", "sep=tab+"}, {"decimal=dot", "decimal=dot"},
      {"x=1 X=2", "twice"},     {"decimal=comma sep=comma", "comma"},        {"comment=1", "comment=1"},
      {"comment=-", "comment=-"}, {"skip=-1", "skip=-1"}, {"skip=1000000000", "skip=1000000000"},
      {"1 2", "\"1\""},
  };
  for (const Case& c : cases) {
    const base::Result<Format> parsed = convert::ParseFormat(c.text);
    EXPECT_FALSE(parsed) << c.text;
    EXPECT_NE(parsed.error().find(c.names), std::string::npos) << c.text << " -> " << parsed.error();
  }
}

TEST(ConvertFormatTest, FormatFileIsOneLineOfAtMost75Characters) {
  qx::testing::TempDir dir;
  // This is the longest line allowed: "comment=" has 8 characters, plus 67 makes 75. The row with
  // one more 'a' must be refused.
  const std::string longest = "comment=" + std::string(67, 'a');
  ASSERT_EQ(longest.size(), 75u);
  struct Case {
    std::string content;
    bool ok;
  };
  // A line that ends in \r\n, \n or nothing is accepted, and an empty file gives the defaults.
  // Refused are a second line (even an empty one), a tab between settings, a lone \r inside the
  // line, and an unknown key.
  const Case cases[] = {
      {"x=2\r\n", true},       {"x=2\n", true},         {"x=2", true},
      {"\r\n", true},          {"", true},              {longest + "\r\n", true},
      {longest + "a\r\n", false}, {"x=2\r\ny=1\r\n", false}, {"x=2\r\n\r\n", false},
      {"x=2\ty=1\r\n", false}, {"x=2\rq\n", false},      {"x=3 z=1\r\n", false},
  };
  for (const Case& c : cases) {
    // WriteBytes writes the content and returns its path, so every case rewrites the same file.
    const std::string path = qx::testing::WriteBytes(dir.File("fmt"), {c.content.begin(), c.content.end()});
    const base::Result<Format> read = convert::ReadFormatFile(path);
    EXPECT_EQ(read.ok(), c.ok) << c.content << " -> " << read.error();
  }
  const base::Result<Format> missing = convert::ReadFormatFile(dir.File("missing"));
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error().find("missing"), std::string::npos);
  // A directory is refused with "is a directory" rather than read as an empty file.
  const base::Result<Format> directory = convert::ReadFormatFile(dir.path().string());
  EXPECT_FALSE(directory);
  EXPECT_NE(directory.error().find("is a directory"), std::string::npos) << directory.error();
}

// With the default format, blanks and tabs around a column are trimmed and a run of them is one
// separator. Each comma or semicolon cuts, so "1;;3" has an empty middle column and a trailing
// comma adds an empty last one. Double quotes group text, keep separators inside, and have the
// blanks within them trimmed.
TEST(ConvertFieldsTest, SplitColumns) {
  struct Case {
    const char* format;
    const char* line;
    std::vector<std::string_view> columns;
  };
  // With sep=tab, a blank inside a column stays ("run 3") and a run of tabs is one separator. With
  // sep=semicolon, the blank in "1 000" stays. With decimal=comma, the comma stays inside the
  // number. An empty line has no columns.
  const Case cases[] = {
      {"", "1 2", {"1", "2"}},
      {"", "  1 \t  2  ", {"1", "2"}},
      {"", "1,2;3", {"1", "2", "3"}},
      {"", "1 , 2", {"1", "2"}},
      {"", "1;;3", {"1", "", "3"}},
      {"", ",2", {"", "2"}},
      {"", "1,2,", {"1", "2", ""}},
      {"", "1 2,3 4", {"1", "2", "3", "4"}},
      {"", "\"1.5\",\" 2 \"", {"1.5", "2"}},
      {"", "\"a,b\";7", {"a,b", "7"}},
      {"sep=tab", "run 3\t0.1\t17.2", {"run 3", "0.1", "17.2"}},
      {"sep=tab", "a\t\t b", {"a", "b"}},
      {"sep=semicolon", " 1 000 ; 2 ", {"1 000", "2"}},
      {"decimal=comma", "0,5;1,25 3,0", {"0,5", "1,25", "3,0"}},
      {"", "", {}},
  };
  for (const Case& c : cases) {
    const base::Result<Format> f = convert::ParseFormat(c.format);
    ASSERT_TRUE(f);
    EXPECT_EQ(convert::SplitColumns(c.line, *f), c.columns) << c.format << " | " << c.line;
  }
  // Cut only as far as asked, saying whether more follows.
  Format f;
  bool more = false;
  // With a limit of 2 the split stops after two columns and sets more, because "3 4" remain. "1 2"
  // has exactly two columns, so more is false.
  EXPECT_EQ(convert::SplitColumns("1,2;3 4", f, 2, &more), (std::vector<std::string_view>{"1", "2"}));
  EXPECT_TRUE(more);
  EXPECT_EQ(convert::SplitColumns("1 2", f, 2, &more), (std::vector<std::string_view>{"1", "2"}));
  EXPECT_FALSE(more);
  // 100000 commas would give 100001 empty columns, but the limit keeps the result at 3 and still
  // reports more.
  EXPECT_EQ(convert::SplitColumns(std::string(100000, ','), f, 3, &more).size(), 3u);
  EXPECT_TRUE(more);
}

// The result must have the same bits as the long double literal, so rounding matches the
// compiler's. Accepted are a leading '+', a mark with no digits after it, D or d as the exponent
// letter, and a comma mark when asked for. A subnormal near 1e-4940 and a value near the top of
// the range parse exactly, and 1e-5000 underflows to zero without failing.
TEST(ConvertFieldsTest, NumbersAtFullPrecision) {
  struct Case {
    const char* text;
    char mark;
    long double value;
  };
  const Case cases[] = {
      {"0.1", '.', 0.1L},
      {"12", '.', 12.0L},
      {"-0.5", '.', -0.5L},
      {"+.25", '.', 0.25L},
      {"3.", '.', 3.0L},
      {"1.5e-3", '.', 1.5e-3L},
      {"2E+06", '.', 2e6L},
      {"1.5D-03", '.', 1.5e-3L},
      {"1,5d2", ',', 150.0L},
      {"0,1", ',', 0.1L},
      {"1.2345678901234567891", '.', 1.2345678901234567891L},
      {"1e-4940", '.', 1e-4940L},
      {"1e-5000", '.', 0.0L},
      {"1.18973149535723176502e+4932", '.', 1.18973149535723176502e+4932L},
  };
  for (const Case& c : cases) {
    const base::Result<long double> v = convert::ParseNumber(c.text, c.mark);
    ASSERT_TRUE(v) << c.text << ": " << v.error();
    EXPECT_TRUE(qx::testing::SameBits(*v, c.value)) << c.text;
  }
}

// Refused are empty text, hex, inf and nan, a lone sign or mark, an exponent without digits, and a
// blank inside the number. Also refused are the mark the caller did not choose, units after the
// number, quotes, two signs, and 1e5000, which overflows, unlike the underflow above. Each failure
// carries a message.
TEST(ConvertFieldsTest, NotNumbers) {
  struct Case {
    const char* text;
    char mark;
  };
  const Case cases[] = {
      {"", '.'},      {"abc", '.'},   {"1.2.3", '.'}, {"0x10", '.'},  {"inf", '.'},   {"nan", '.'},
      {"-", '.'},     {".", '.'},     {"1e", '.'},    {"1e+", '.'},   {"1 000", '.'},  {"1.5", ','},
      {"1,5", '.'},   {"12V", '.'},   {"--1", '.'},   {"1e5000", '.'}, {"\"1\"", '.'}, {"1.5e3.0", '.'},
  };
  for (const Case& c : cases) {
    const base::Result<long double> v = convert::ParseNumber(c.text, c.mark);
    EXPECT_FALSE(v) << c.text;
    EXPECT_NE(v.error(), "") << c.text;
  }
}

// setlocale returns null for a locale that is not installed, so the loop keeps the first one that
// exists. ParseNumber must still read "2.5" as 2.5 whatever the numeric locale says.
TEST(ConvertFieldsTest, TheLocaleDoesNotChangeNumbers) {
  const char* const locales[] = {"de_DE.UTF-8", "de_DE", "fr_FR.UTF-8", "C.UTF-8"};
  const char* set = nullptr;
  for (const char* name : locales)
    if ((set = std::setlocale(LC_NUMERIC, name)) != nullptr) break;
  if (set == nullptr) GTEST_SKIP() << "no other locale installed";
  const base::Result<long double> v = convert::ParseNumber("2.5", '.');
  ASSERT_TRUE(v) << v.error();
  EXPECT_EQ(*v, 2.5L);
  // Puts back the C numeric locale so later tests parse and print as before.
  std::setlocale(LC_NUMERIC, "C");
}

// One LineConverter takes the lines in order. A UTF-8 byte-order mark at the start and a trailing
// \r are ignored. Comment lines, empty lines and whitespace-only lines are skipped, skip=N drops
// the first N lines whatever they hold, and a line holding only the \x1A byte ends the data.
TEST(ConvertLinesTest, WhichLinesAreData) {
  struct Case {
    const char* format;
    std::vector<std::string> lines;
    std::string results;  // one letter a line: s skipped, p pair, e end, x error
  };
  // With comment=%, a '#' line is an error, and with "comment=" no line is a comment. Extra
  // columns are an error only while the columns are unnamed: with y=2, "1 2 3" gives a pair, and
  // "1,5;2,5" splits on comma and semicolon and gives a pair from its first two columns.
  const Case cases[] = {
      {"", {"\xEF\xBB\xBF" "1 2", "3 4\r"}, "pp"},
      {"", {"# head", "  # indented", "", " \t", "1 2"}, "ssssp"},
      {"skip=2", {"x y", "1 2 3 nonsense", "1 2", "\x1A", "garbage"}, "sspe"},
      {"comment=%", {"% c", "# not a comment", "1 2"}, "sxp"},
      {"comment=", {"# c"}, "x"},
      {"", {"1"}, "x"},
      {"x=2 y=3", {"a 1 2", "b 1"}, "px"},
      {"", {"1 2", "1,5;2,5", "1 2 3"}, "pxx"},
      {"y=2", {"1 2 3", "1,5;2,5"}, "pp"},
  };
  for (const Case& c : cases) {
    const base::Result<Format> f = convert::ParseFormat(c.format);
    ASSERT_TRUE(f);
    convert::LineConverter converter(*f);
    std::string results;
    for (const std::string& line : c.lines) {
      const base::Result<convert::LineConverter::Taken> taken = converter.Take(line);
      if (!taken) {
        results += 'x';
        continue;
      }
      switch (taken->kind) {
        case convert::LineConverter::Kind::kSkipped: results += 's'; break;
        case convert::LineConverter::Kind::kPair: results += 'p'; break;
        case convert::LineConverter::Kind::kEnd: results += 'e'; break;
      }
      // After kEnd the loop stops, so "garbage" after the end mark never reaches Take.
      if (results.back() == 'e') break;
    }
    EXPECT_EQ(results, c.results) << c.format;
  }
}

// x=0 takes no column for x, so each pair's x is its own count: 1 for the first pair and 2 for the
// second. The skipped comment line in between does not count.
TEST(ConvertLinesTest, PairsAndErrorMessages) {
  const base::Result<Format> f = convert::ParseFormat("x=0 y=2");
  ASSERT_TRUE(f);
  convert::LineConverter converter(*f);
  using Kind = convert::LineConverter::Kind;
  base::Result<convert::LineConverter::Taken> taken = converter.Take("a 10");
  ASSERT_TRUE(taken && taken->kind == Kind::kPair) << taken.error();
  EXPECT_EQ(taken->pair.x, 1.0L);
  EXPECT_EQ(taken->pair.y, 10.0L);
  taken = converter.Take("# skip");
  ASSERT_TRUE(taken && taken->kind == Kind::kSkipped) << taken.error();
  taken = converter.Take("b -2.5");
  ASSERT_TRUE(taken && taken->kind == Kind::kPair) << taken.error();
  EXPECT_EQ(taken->pair.x, 2.0L);
  EXPECT_EQ(taken->pair.y, -2.5L);
  taken = converter.Take("c");
  ASSERT_FALSE(taken);
  // The message names the wanted column and how many columns the line has.
  EXPECT_EQ(taken.error(), "no y (column 2): the line has 1 column");
  EXPECT_FALSE(converter.Take("c 1.5.2"));
  // LineNumber counts every line taken, including skipped and failed ones (five here). PairCount
  // counts only the two pairs.
  EXPECT_EQ(converter.LineNumber(), 5);
  EXPECT_EQ(converter.PairCount(), 2);
  // A tab, a control byte and a byte above 0x7F all come out as \x escapes in capital hex. 130
  // characters are cut to the first 120 followed by "...".
  EXPECT_EQ(convert::Printable("a\tb\x01\xFF"), "a\\x09b\\x01\\xFF");
  EXPECT_EQ(convert::Printable(std::string(130, 'z')), std::string(120, 'z') + "...");
}

}  // namespace
