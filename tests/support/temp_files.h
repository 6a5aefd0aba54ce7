/*
 * Gives tests a private scratch directory that is made by mkdtemp and removed, with everything in
 * it, when the TempDir goes out of scope. It also has helpers that write raw bytes or encoded
 * pairs to a file, read a file back whole, and compare extended reals by their encoded bytes.
 * WriteDataFile runs PairBytes and then WriteBytes, so a data file holds exactly kPairBytes per
 * pair, in order.
 */
#pragma once
// Scratch files for tests: a private directory removed at the end, and data
// files written from pairs.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/data_pair.h"

namespace qx::testing {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qx515-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so pattern becomes the created path. If no directory
    // can be made, the run aborts rather than letting a test write somewhere else.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    // Owner permissions come back first because some tests chmod the directory to 0555, which
    // would make remove_all fail. Errors go into ec so the destructor never throws.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string File(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

inline std::vector<unsigned char> PairBytes(const std::vector<DataPair>& pairs) {
  std::vector<unsigned char> bytes(pairs.size() * kPairBytes);
  for (std::size_t i = 0; i < pairs.size(); ++i) EncodePair(pairs[i], bytes.data() + i * kPairBytes);
  return bytes;
}

inline std::string WriteDataFile(const std::string& path, const std::vector<DataPair>& pairs) {
  return WriteBytes(path, PairBytes(pairs));
}

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Bit-for-bit equality of two extended reals (NaNs compare by their bits).
inline bool SameBits(long double a, long double b) {
  unsigned char x[kExtendedBytes], y[kExtendedBytes];
  EncodeExtended(a, x);
  EncodeExtended(b, y);
  return std::equal(x, x + kExtendedBytes, y);
}

}  // namespace qx::testing
