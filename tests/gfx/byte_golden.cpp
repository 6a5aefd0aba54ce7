/*
 * Compares a byte stream with a reference file in the source tree, or overwrites that reference
 * when QX_UPDATE_GOLDEN is exactly "1". On a mismatch it saves the actual stream under the build
 * tree. It then fills the message with both sizes, the first differing offset and eight hex bytes
 * from each side.
 */
#include "gfx/byte_golden.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace gfx::testing {
namespace {

std::string GoldenPath(const std::string& name) {
  return std::string(QX_SOURCE_DIR) + "/tests/gfx/golden/printer/" + name + ".bin";
}

// Only the exact value "1" turns update mode on; "0", "true" or an empty value still compare.
bool UpdateMode() {
  const char* v = std::getenv("QX_UPDATE_GOLDEN");
  return v && std::string(v) == "1";
}

// Missing parent directories are created first, so a new reference or a fresh build directory can
// be written.
void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// Stops at the vector's end, so a window past the shorter stream prints fewer bytes: from 10,
// count 8 on 12 bytes gives two entries. Each "%02X " entry fits buf with its terminator.
std::string Hex(const std::vector<std::uint8_t>& v, std::size_t from, std::size_t count) {
  std::string out;
  char buf[4];
  for (std::size_t i = from; i < v.size() && i < from + count; ++i) {
    std::snprintf(buf, sizeof buf, "%02X ", v[i]);
    out += buf;
  }
  return out;
}

}  // namespace

bool MatchesByteGolden(const std::vector<std::uint8_t>& actual, const std::string& name, std::string& message) {
  const std::string path = GoldenPath(name);
  // In update mode nothing is compared and the check always passes.
  if (UpdateMode()) {
    Write(path, actual);
    return true;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    message = "no reference stream " + path + " (run with QX_UPDATE_GOLDEN=1 to create it)";
    return false;
  }
  const std::vector<std::uint8_t> expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (expected == actual) return true;
  // at ends at the first differing byte or at the shorter length. When one stream is a prefix of
  // the other, the shorter side's hex is empty.
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  const std::string out = std::string(QX_BIN_DIR) + "/../tests/gfx_golden/" + name + ".actual.bin";
  Write(out, actual);
  std::ostringstream m;
  m << name << ": " << actual.size() << " bytes, reference " << expected.size() << "; first difference at byte "
    << at << ": " << Hex(actual, at, 8) << "instead of " << Hex(expected, at, 8) << "; actual stream " << out;
  message = m.str();
  return false;
}

}  // namespace gfx::testing
