// Text files fitted directly: the detected format, and the line that does
// not fit named in the error.

#include <gtest/gtest.h>

#include "batch/text_input.h"
#include "data/data_file.h"
#include "support/temp_files.h"

namespace qx {
namespace {

// Each case pairs the lines of a text file with the format string DetectTextFormat must return.
// Columns are numbered from 1, and x=0 means only one column holds numbers. Skip counts heading
// lines to pass over, and decimal=comma marks commas as decimal points.
TEST(DetectTextFormatTest, FindsDecimalMarkHeadingsAndColumns) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::string format;
  };
  const Case cases[] = {
      {"blanks", {"0.5  1.25", "1 2"}, "x=1 y=2"},
      {"comments and CRLF", {"# t  T\r", "0  90.2\r", "5  76.6\r"}, "x=1 y=2"},
      {"comma separated", {"1,2", "3,4", "5,6"}, "x=1 y=2"},
      {"logger export", {"time;volts", "0,5;1,25", "1,0;2,5"}, "x=1 y=2 skip=1 decimal=comma"},
      {"blanks and decimal commas", {"1,5 2,5", "2,5 3,75"}, "x=1 y=2 decimal=comma"},
      {"label column", {"name x y", "a 1 2.5", "b 2 4.5"}, "x=2 y=3 skip=1"},
      {"quoted", {"\xEF\xBB\xBF\"t\",\"v\"", "\"0.1\",\"0.2\"", "\"0.3\",\"0.5\""}, "x=1 y=2 skip=1"},
      {"y only", {"12.5", "13", "12.75"}, "x=0 y=1"},
      {"stray footer", {"1 2 3", "2 4 6", "3 6 x", "end"}, "x=1 y=2"},
  };
  // The case name goes into the failure message, so a mismatch says which sample went wrong.
  for (const Case& c : cases) EXPECT_EQ(DetectTextFormat(c.lines), c.format) << c.name;
}

TEST(ConvertTextFileTest, ReadsAtFullPrecisionAndNamesTheLineThatDoesNotFit) {
  testing::TempDir dir;
  // The file holds a heading line "x" and one data line whose fields are separated by a semicolon.
  const std::string text = testing::WriteBytes(dir.File("t.txt"), {'x', '\n', '0', '.', '1', ';', '-', '2', '\n'});
  // An empty string means the conversion worked; skip=1 passes over the heading.
  EXPECT_EQ(ConvertTextFile(text, "skip=1", dir.File("a.dat")), "");
  DataFileReader reader(dir.File("a.dat"));
  ASSERT_EQ(reader.PairCount(), 1);
  std::vector<DataPair> pairs(1);
  ASSERT_EQ(reader.ReadBlock(pairs), 1u);
  EXPECT_EQ(pairs[0].x, 0.1L);  // the 80-bit value, not a double's
  EXPECT_EQ(pairs[0].y, -2.0L);

  EXPECT_EQ(ConvertTextFile(text, "", dir.File("b.dat")).rfind(text + " line 1: ", 0), 0u);
  // With skip=2 both lines are skipped and nothing is left to convert.
  EXPECT_EQ(ConvertTextFile(text, "skip=2", dir.File("c.dat")), text + ": no data lines");
  // A format whose x column is not a number is refused before the file is read.
  EXPECT_EQ(ConvertTextFile(text, "x=one", dir.File("d.dat")).rfind("bad text format \"x=one\": ", 0), 0u);
}

}  // namespace
}  // namespace qx
