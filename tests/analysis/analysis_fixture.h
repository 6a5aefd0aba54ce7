#pragma once
// Shared set-up of the analysis tests: data files in a private directory,
// fitted by the real fitting run, and a plain-text picture of a text page.

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "data/data_pair.h"
#include "fit/fit_results.h"
#include "fit/fitting_run.h"
#include "analysis/text_page.h"
#include "fit/evaluate.h"
#include "support/temp_files.h"

namespace qx {

// Readable failures for the page types.
inline void PrintTo(const PlacedText& t, std::ostream* os) {
  *os << "(" << t.column << ", " << t.row << ", colour " << t.colour << ") \"" << t.text << "\"";
}

}  // namespace qx

namespace qx::testing {

// Each test has a session of its own: nothing a test fits is seen by another.
class AnalysisTest : public ::testing::Test {
 protected:

  std::string Write(const std::vector<DataPair>& pairs, const std::string& name = "data.dat") {
    return WriteDataFile(dir_.File(name), pairs);
  }

  // Writes the pairs and runs the fitting run over them.
  std::string Fit(const std::vector<DataPair>& pairs, const std::string& name = "data.dat") {
    const std::string path = Write(pairs, name);
    FitProgress quiet;
    EXPECT_EQ(PerformFits(session, path, quiet), FitRunOutcome::Completed);
    return path;
  }

  static std::vector<DataPair> Curve(int count, long double (*f)(long double), long double x0 = 0,
                                     long double dx = 1) {
    std::vector<DataPair> pairs;
    for (int i = 0; i < count; ++i) {
      const long double x = x0 + dx * i;
      pairs.push_back({x, f(x)});
    }
    return pairs;
  }

  FitSession session;
  TempDir dir_;
};

// The 80 x 25 screen a page leaves, characters only: frames as '+', '-'
// and '|', each section's texts placed within its frame's interior.
inline std::array<std::string, 25> Picture(const TextPage& page) {
  std::array<std::string, 25> screen;
  screen.fill(std::string(80, ' '));
  for (const TextSection& section : page.sections) {
    int left = 1, top = 1;
    if (section.frame) {
      const TextFrame& f = *section.frame;
      for (int c = f.left; c <= f.right; ++c) screen[f.top - 1][c - 1] = screen[f.bottom - 1][c - 1] = '-';
      for (int r = f.top; r <= f.bottom; ++r) screen[r - 1][f.left - 1] = screen[r - 1][f.right - 1] = '|';
      for (int r = f.top + 1; r < f.bottom; ++r)
        for (int c = f.left + 1; c < f.right; ++c) screen[r - 1][c - 1] = ' ';
      left = f.left + 1;
      top = f.top + 1;
    }
    for (const PlacedText& t : section.texts) {
      const int row = top + t.row - 2;
      for (std::size_t i = 0; i < t.text.size(); ++i) {
        const int col = left + t.column - 2 + static_cast<int>(i);
        if (row >= 0 && row < 25 && col >= 0 && col < 80) screen[row][col] = t.text[i];
      }
    }
  }
  return screen;
}

// The row `row` (1-based, whole screen) of a page's picture, trailing blanks cut.
inline std::string PictureRow(const TextPage& page, int row) {
  std::string s = Picture(page)[row - 1];
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

}  // namespace qx::testing
