/*
 * Compares a rendered surface with a stored PNG reference and, on a mismatch, writes the actual
 * picture and a pixel-difference picture under the build tree and builds a failure message that
 * names them. The reference path comes from the source tree and the outputs go to the build tree.
 * Setting the update variable to exactly "1" turns the check into a rewrite of the reference that
 * always passes.
 */
#include "support/golden_image.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "gfx/png_io.h"

namespace qx::testing {

using gfx::PngError;
using gfx::ReadPng;
using gfx::Surface;
using gfx::WritePng;

namespace {

std::string GoldenPath(const std::string& folder, const std::string& name) {
  return std::string(QX_SOURCE_DIR) + "/tests/" + folder + "/golden/" + name + ".png";
}

std::string OutputDir(const std::string& folder) {
  const std::string dir = std::string(QX_BIN_DIR) + "/../tests/" + folder + "_golden";
  std::filesystem::create_directories(dir);
  return dir;
}

bool UpdateMode() {
  const char* v = std::getenv("QX_UPDATE_GOLDEN");
  return v && std::string(v) == "1";
}

// Each pixel gets 12 where the two surfaces differ, 8 where they agree on a nonzero value and 0
// where both are zero; it reads b at a's size, so it is only called after the sizes were found
// equal.
Surface DiffImage(const Surface& a, const Surface& b) {
  Surface diff(a.Width(), a.Height());
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      diff.Set(x, y, a.At(x, y) != b.At(x, y) ? 12 : (a.At(x, y) ? 8 : 0));
  return diff;
}

}  // namespace

bool MatchesGoldenImage(const Surface& actual, const std::string& folder, const std::string& name,
                        std::string& message) {
  const std::string path = GoldenPath(folder, name);
  if (UpdateMode()) {
    WritePng(path, actual);
    return true;
  }
  Surface expected(1, 1);
  try {
    expected = ReadPng(path);
  } catch (const PngError& e) {
    message = std::string("no reference image (run with QX_UPDATE_GOLDEN=1 to create it): ") + e.what();
    return false;
  }
  // The output directory is only created here, on a mismatch, so a passing check leaves no files
  // behind.
  if (expected == actual) return true;
  const std::string out = OutputDir(folder) + "/" + name;
  WritePng(out + ".actual.png", actual);
  std::ostringstream m;
  if (expected.Width() != actual.Width() || expected.Height() != actual.Height()) {
    m << name << ": size " << actual.Width() << "x" << actual.Height() << ", reference " << expected.Width() << "x"
      << expected.Height();
  } else {
    // fx and fy stay at -1 only if no pixel differs, which cannot happen here because equal
    // surfaces already returned true.
    int count = 0, fx = -1, fy = -1;
    for (int y = 0; y < actual.Height(); ++y)
      for (int x = 0; x < actual.Width(); ++x)
        if (actual.At(x, y) != expected.At(x, y) && count++ == 0) {
          fx = x;
          fy = y;
        }
    WritePng(out + ".diff.png", DiffImage(actual, expected));
    m << name << ": " << count << " pixels differ, first at (" << fx << ", " << fy << "): " << int(actual.At(fx, fy))
      << " instead of " << int(expected.At(fx, fy)) << "; see " << out << ".diff.png";
  }
  m << "; actual picture " << out << ".actual.png";
  message = m.str();
  return false;
}

}  // namespace qx::testing
