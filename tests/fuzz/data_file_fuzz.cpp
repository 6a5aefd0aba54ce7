// Data files: any bytes give whole records by block and by index, and both
// ways read the same records.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "data/data_file.h"
#include "fuzz_file.h"

namespace {

bool SameBits(const qx::DataPair& a, const qx::DataPair& b) {
  unsigned char ra[qx::kPairBytes], rb[qx::kPairBytes];
  qx::EncodePair(a, ra);
  qx::EncodePair(b, rb);
  return std::memcmp(ra, rb, sizeof ra) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 20 * 4000) return 0;
  try {
    qx::DataFileReader reader(fuzz::Scratch().Hold(data, size));
    const std::int64_t n = reader.PairCount();
    if (n != static_cast<std::int64_t>(size / qx::kPairBytes)) std::abort();
    std::vector<qx::DataPair> all;
    qx::ReadAllBlocks(reader, qx::BlockPairs(n), [&](std::span<const qx::DataPair> block) {
      all.insert(all.end(), block.begin(), block.end());
      return true;
    });
    if (static_cast<std::int64_t>(all.size()) != n) std::abort();
    for (std::int64_t i = 0; i < n; ++i) {
      qx::DataPair pair;
      if (!reader.ReadPairAt(i, pair) || !SameBits(pair, all[static_cast<std::size_t>(i)])) std::abort();
      // What is written back is what was read, byte for byte.
      unsigned char record[qx::kPairBytes];
      qx::EncodePair(pair, record);
      if (std::memcmp(record, data + i * qx::kPairBytes, qx::kPairBytes) != 0) std::abort();
    }
    qx::DataPair beyond;
    if (reader.ReadPairAt(n, beyond) || reader.ReadPairAt(-1, beyond)) std::abort();
  } catch (const qx::DataFileError&) {
    std::abort();  // a readable regular file must never be refused
  }
  return 0;
}
