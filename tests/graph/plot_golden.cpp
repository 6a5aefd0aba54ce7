/*
 * Compares a rendered surface with a stored PNG in the source tree's tests/graph/golden directory,
 * or, when QX_UPDATE_GOLDEN is exactly "1", writes the surface there and passes. On a mismatch it
 * saves the actual picture, and for equal sizes a difference picture, in a graph_golden directory
 * next to the build directory. It then fills the message with either both sizes or the count and
 * first position of the differing pixels.
 */
#include "graph/plot_golden.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "gfx/png_io.h"

namespace graph::testing {
namespace {

std::string GoldenPath(const std::string& name) {
  return std::string(QX_SOURCE_DIR) + "/tests/graph/golden/" + name + ".png";
}

std::string OutputDir() {
  const std::string dir = std::string(QX_BIN_DIR) + "/../tests/graph_golden";
  std::filesystem::create_directories(dir);
  return dir;
}

bool UpdateMode() {
  const char* v = std::getenv("QX_UPDATE_GOLDEN");
  return v && std::string(v) == "1";
}

// Differing pixels become colour 12, matching non-zero pixels colour 8 and matching zero pixels 0,
// so changes stand out against a dimmed copy. It reads b over a's size, so it is only called when
// both sizes agree.
gfx::Surface DiffImage(const gfx::Surface& a, const gfx::Surface& b) {
  gfx::Surface diff(a.Width(), a.Height());
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      diff.Set(x, y, a.At(x, y) != b.At(x, y) ? 12 : (a.At(x, y) ? 8 : 0));
  return diff;
}

}  // namespace

bool MatchesGolden(const gfx::Surface& actual, const std::string& name, std::string& message) {
  const std::string path = GoldenPath(name);
  if (UpdateMode()) {
    gfx::WritePng(path, actual);
    return true;
  }
  gfx::Surface expected(1, 1);
  try {
    expected = gfx::ReadPng(path);
  } catch (const gfx::PngError& e) {
    message = std::string("no reference image (run with QX_UPDATE_GOLDEN=1 to create it): ") + e.what();
    return false;
  }
  if (expected == actual) return true;
  const std::string out = OutputDir() + "/" + name;
  gfx::WritePng(out + ".actual.png", actual);
  std::ostringstream m;
  if (expected.Width() != actual.Width() || expected.Height() != actual.Height()) {
    m << name << ": size " << actual.Width() << "x" << actual.Height() << ", reference " << expected.Width() << "x"
      << expected.Height();
  } else {
    int count = 0, fx = -1, fy = -1;
    for (int y = 0; y < actual.Height(); ++y)
      for (int x = 0; x < actual.Width(); ++x)
        if (actual.At(x, y) != expected.At(x, y) && count++ == 0) {
          fx = x;
          fy = y;
        }
    gfx::WritePng(out + ".diff.png", DiffImage(actual, expected));
    m << name << ": " << count << " pixels differ, first at (" << fx << ", " << fy << "): " << int(actual.At(fx, fy))
      << " instead of " << int(expected.At(fx, fy)) << "; see " << out << ".diff.png";
  }
  m << "; actual picture " << out << ".actual.png";
  message = m.str();
  return false;
}

}  // namespace graph::testing
