/*
 * Covers the binary pair file. Each record holds x and y as 10-byte little-endian extended reals,
 * encoded and decoded bit for bit. BlockPairs picks how many pairs a read block holds from the
 * file's pair count. DataFileReader with ReadAllBlocks streams whole records in such blocks to a
 * callback. Paths that cannot be opened raise DataFileError. Files are written into a TempDir
 * through WriteDataFile or WriteBytes.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "data/data_file.h"
#include "support/temp_files.h"

namespace qx {
namespace {

using testing::TempDir;
using testing::WriteBytes;
using testing::WriteDataFile;

TEST(DataPairTest, RecordLayoutIsTenByteLittleEndianExtendedReals) {
  // The expected table gives two 10-byte halves, so kPairBytes is 20 here.
  unsigned char record[kPairBytes];
  EncodePair({1.0L, -2.0L}, record);
  const unsigned char expected[kPairBytes] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F,
                                              0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0};
  EXPECT_TRUE(std::equal(record, record + kPairBytes, expected));
  // Decoding the expected bytes must give back the encoded values, so both directions are checked.
  const DataPair back = DecodePair(expected);
  EXPECT_EQ(back.x, 1.0L);
  EXPECT_EQ(back.y, -2.0L);
}

TEST(DataPairTest, AllEightyBitsSurviveIncludingSpecialValues) {
  // A signalling-NaN pattern, an infinity, a denormal and negative zero pass
  // through unchanged: readers do not judge values.
  const std::vector<std::array<unsigned char, 10>> patterns = {
      {1, 0, 0, 0, 0, 0, 0, 0xA0, 0xFF, 0x7F},  // NaN with payload
      {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF},  // -inf
      {1, 0, 0, 0, 0, 0, 0, 0, 0, 0},           // denormal
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80},        // -0
      {0x35, 0xC2, 0x68, 0x21, 0xA2, 0xDA, 0x0F, 0xC9, 0x00, 0x40},  // pi
  };
  // Decoding and re-encoding must reproduce every byte, so no step may normalise or quiet these
  // values.
  for (const auto& bytes : patterns) {
    unsigned char out[kExtendedBytes];
    EncodeExtended(DecodeExtended(bytes.data()), out);
    EXPECT_TRUE(std::equal(out, out + kExtendedBytes, bytes.begin()));
  }
}

TEST(BlockPairsTest, SizesFollowThePairCount) {
  // Each entry is (pair count, pairs per block). The counts sit on both sides of each step: 99
  // gives 5 and 100 gives 50, and every count from 500000 up gives 3250.
  const std::vector<std::pair<std::int64_t, int>> cases = {
      {0, 5},        {99, 5},         {100, 50},       {499, 50},       {500, 100},
      {999, 100},    {1000, 300},     {9999, 300},     {10000, 600},    {49999, 600},
      {50000, 1200}, {99999, 1200},   {100000, 2400},  {499999, 2400},  {500000, 3250},
      {2000000000, 3250}};
  for (auto [n, b] : cases) EXPECT_EQ(BlockPairs(n), b) << n;
  // Even a very large file keeps one block under 64 KiB: 3250 pairs × 20 bytes = 65000.
  EXPECT_LT(BlockPairs(10'000'000) * kPairBytes, 65536u);
}

// Records the block sizes a full pass hands to its callback.
std::vector<std::size_t> BlockSizes(const std::string& path, int block_pairs) {
  DataFileReader reader(path);
  std::vector<std::size_t> sizes;
  // The callback returns true to keep the pass going and only records each block's length.
  ReadAllBlocks(reader, block_pairs, [&](std::span<const DataPair> block) {
    sizes.push_back(block.size());
    return true;
  });
  return sizes;
}

TEST(DataFileReaderTest, BlockPatternsOfThePass) {
  TempDir dir;
  std::vector<DataPair> pairs;
  for (int i = 0; i < 100; ++i) pairs.push_back({static_cast<long double>(i), 2.0L * i});

  const std::string exact = WriteDataFile(dir.File("exact.dat"), pairs);
  // A block shorter than asked for ends the pass. 100 pairs fill two blocks of 50 exactly, so the
  // third read is empty and still reaches the callback.
  EXPECT_EQ(BlockSizes(exact, BlockPairs(100)), (std::vector<std::size_t>{50, 50, 0}));

  pairs.pop_back();
  const std::string odd = WriteDataFile(dir.File("odd.dat"), pairs);
  // BlockPairs(99) is 5, so 99 pairs give 19 full blocks and a short block of 4. No empty call
  // follows the short block.
  std::vector<std::size_t> expected(19, 5);
  expected.push_back(4);
  EXPECT_EQ(BlockSizes(odd, BlockPairs(99)), expected);

  const std::string empty = WriteBytes(dir.File("empty.dat"), {});
  EXPECT_EQ(CountPairs(empty), 0);
  // An empty file still yields one callback, with an empty block.
  EXPECT_EQ(BlockSizes(empty, BlockPairs(0)), (std::vector<std::size_t>{0}));
}

TEST(DataFileReaderTest, TrailingFragmentIsNeverRead) {
  TempDir dir;
  std::vector<unsigned char> bytes = testing::PairBytes({{1, 2}, {3, 4}});
  // Two records take 40 bytes. Padding to 59 adds a partial record that neither the count nor any
  // read may include.
  bytes.resize(59, 0xEE);  // 19 stray bytes after two records
  const std::string path = WriteBytes(dir.File("frag.dat"), bytes);
  DataFileReader reader(path);
  EXPECT_EQ(reader.PairCount(), 2);
  std::vector<DataPair> seen;
  ReadAllBlocks(reader, 5, [&](std::span<const DataPair> block) {
    seen.insert(seen.end(), block.begin(), block.end());
    return true;
  });
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].x, 3);
  DataPair p;
  // ReadPairAt takes a 0-based index and returns false past the last whole record.
  EXPECT_TRUE(reader.ReadPairAt(1, p));
  EXPECT_EQ(p.y, 4);
  EXPECT_FALSE(reader.ReadPairAt(2, p));
}

TEST(DataFileReaderTest, StopsWhenTheCallbackSaysSo) {
  TempDir dir;
  const std::string path = WriteDataFile(dir.File("d.dat"), std::vector<DataPair>(20, DataPair{1, 1}));
  DataFileReader reader(path);
  int calls = 0;
  // The callback returns false on its second call. ReadAllBlocks then returns false and makes no
  // third call.
  EXPECT_FALSE(ReadAllBlocks(reader, 5, [&](std::span<const DataPair>) { return ++calls < 2; }));
  EXPECT_EQ(calls, 2);
}

TEST(DataFileReaderTest, UnreadableFilesNameThemselvesAndTheReason) {
  TempDir dir;
  const std::string missing = dir.File("gone.dat");
  try {
    DataFileReader reader(missing);
    FAIL() << "opened a missing file";
  } catch (const DataFileError& e) {
    // The error carries the path, names the file in its message and gives a non-empty reason.
    EXPECT_EQ(e.path(), missing);
    EXPECT_NE(std::string(e.what()).find("gone.dat"), std::string::npos);
    EXPECT_FALSE(e.reason().empty());
  }
  // Constructing a reader on a directory throws as well.
  EXPECT_THROW(DataFileReader(dir.path().string()), DataFileError);  // a directory
}

}  // namespace
}  // namespace qx
