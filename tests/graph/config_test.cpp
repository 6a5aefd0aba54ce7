// The settings file: its exact bytes, short files and the round trip.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "graph/graph_config.h"
#include "support/temp_files.h"

namespace graph {
namespace {

using qx::testing::TempDir;
using qx::testing::WriteBytes;

TEST(GraphConfig, DefaultsAreThoseOfAFirstOpening) {
  const GraphSettings s;
  EXPECT_TRUE(s.Grid);
  EXPECT_TRUE(s.GridLabels);
  EXPECT_TRUE(s.Titling);
  EXPECT_TRUE(s.DrawCurve);
  EXPECT_EQ(s.CurveColor, 4);
  EXPECT_EQ(s.LineThickness, 3);
  EXPECT_EQ(s.MarkStyle, -1);
  EXPECT_FALSE(s.PoleMarking || s.Residuals || s.ZoomBox || s.HalveXGrid || s.HalveYGrid);
}

// The 15 bytes hold, in order, Grid and GridLabels, then MarkStyle in two bytes with the low byte
// first (-1 gives FF FF). Next come Titling, ZoomBox, HalveXGrid and HalveYGrid, then CurveColor
// and LineThickness in two bytes each. PoleMarking, DrawCurve and Residuals follow, one byte each.
TEST(GraphConfig, EncodesFieldsAtTheirOffsets) {
  GraphSettings s;
  s.MarkStyle = -1;
  s.CurveColor = 15;
  s.Residuals = true;
  s.HalveYGrid = true;
  const auto b = EncodeGraphConfig(s);
  const std::array<std::uint8_t, 15> expected = {1, 1, 0xFF, 0xFF, 1, 0, 0, 1, 0x0F, 0x00, 3, 0, 0, 1, 1};
  EXPECT_EQ(b, expected);
}

TEST(GraphConfig, SaveWritesFifteenBytesThatLoadBackIdentically) {
  TempDir dir;
  const std::string path = dir.File("QX515.CFG");
  GraphSettings s;
  s.Grid = false;
  s.MarkStyle = 7;
  s.CurveColor = 12;
  s.LineThickness = 1;
  s.PoleMarking = true;
  s.ZoomBox = true;
  ASSERT_TRUE(SaveGraphConfig(path, s));
  EXPECT_EQ(std::filesystem::file_size(path), 15u);
  GraphSettings loaded;
  ASSERT_TRUE(LoadGraphConfig(path, loaded));
  EXPECT_EQ(loaded, s);
}

// A missing file returns false and leaves the settings as they were.
TEST(GraphConfig, MissingFileKeepsTheDefaults) {
  TempDir dir;
  GraphSettings s;
  EXPECT_FALSE(LoadGraphConfig(dir.File("QX515.CFG"), s));
  EXPECT_EQ(s, GraphSettings{});
}

TEST(GraphConfig, UnwritableFileIsReportedToTheCaller) {
  TempDir dir;
  EXPECT_FALSE(SaveGraphConfig(dir.File("no/such/dir/QX515.CFG"), GraphSettings{}));
}

// Every field set away from zero, so that a zeroed field shows.
GraphSettings AllSet() {
  GraphSettings s;
  s.Grid = s.GridLabels = s.Titling = s.ZoomBox = s.HalveXGrid = s.HalveYGrid = true;
  s.PoleMarking = s.DrawCurve = s.Residuals = true;
  s.MarkStyle = 5;
  s.CurveColor = 9;
  s.LineThickness = 1;
  return s;
}

// The first `kept` fields of AllSet(), the others zero.
GraphSettings FirstFields(int kept) {
  GraphSettings s = AllSet();
  // field counts down from 12 for Residuals to 1 for Grid, which is the file order reversed, and
  // cut zeroes any field whose number exceeds kept. With kept = 7, Residuals through CurveColor
  // are zeroed and HalveYGrid stays.
  int field = 12;
  auto cut = [&](auto& member) {
    if (field-- > kept) member = {};
  };
  cut(s.Residuals);
  cut(s.DrawCurve);
  cut(s.PoleMarking);
  cut(s.LineThickness);
  cut(s.CurveColor);
  cut(s.HalveYGrid);
  cut(s.HalveXGrid);
  cut(s.ZoomBox);
  cut(s.Titling);
  cut(s.MarkStyle);
  cut(s.GridLabels);
  cut(s.Grid);
  return s;
}

// A field the file cannot supply in full reads as zero, and so does every
// field after it.
TEST(GraphConfig, ShortFilesZeroTheCutFieldAndAllLaterOnes) {
  const auto full = EncodeGraphConfig(AllSet());
  struct Case {
    std::size_t size;
    int fields_read;
  };
  // A size that ends inside a two-byte field counts only the fields before it. So 3 bytes give
  // Grid and GridLabels, 9 bytes give 7 fields, and 12 bytes complete LineThickness for 9 fields.
  // Even an empty file loads and returns true.
  const Case cases[] = {{0, 0}, {1, 1}, {3, 2}, {4, 3}, {8, 7}, {9, 7}, {12, 9}, {13, 10}, {14, 11}, {15, 12}};
  for (const Case& c : cases) {
    TempDir dir;
    const std::string path =
        WriteBytes(dir.File("QX515.CFG"), std::vector<unsigned char>(full.begin(), full.begin() + c.size));
    GraphSettings s;
    ASSERT_TRUE(LoadGraphConfig(path, s));
    EXPECT_EQ(s, FirstFields(c.fields_read)) << c.size << " bytes";
  }
  // Decoding a short span directly zeroes the same fields as loading a short file.
  const GraphSettings eight = DecodeGraphConfig(std::span(full.data(), 8));
  EXPECT_EQ(eight.CurveColor, 0);
  EXPECT_EQ(eight.LineThickness, 0);
  EXPECT_FALSE(eight.PoleMarking || eight.DrawCurve || eight.Residuals);
}

TEST(GraphConfig, ValuesOutOfRangeAreTakenAsStored) {
  // A Grid byte of 2 reads as true, and MarkStyle 12 and LineThickness 7 are kept without
  // clamping.
  const std::vector<std::uint8_t> bytes = {2, 0, 0x0C, 0x00, 0, 0, 0, 0, 0x00, 0x00, 0x07, 0x00, 0, 0, 0};
  const GraphSettings s = DecodeGraphConfig(bytes);
  EXPECT_TRUE(s.Grid);
  EXPECT_EQ(s.MarkStyle, 12);
  EXPECT_EQ(s.CurveColor, 0);
  EXPECT_EQ(s.LineThickness, 7);
}

}  // namespace
}  // namespace graph
