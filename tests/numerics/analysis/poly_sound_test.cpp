#include "numerics/analysis/poly_sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "analysis_fixture.h"
#include "numerics/analysis/poly_matrix.h"

namespace qx {
namespace {

using testing::AnalysisTest;

// A reference problem of the statistical reference data sets: pairs and the
// certified coefficients and residual standard deviation, read from a fixture.
struct Reference {
  std::vector<DataPair> pairs;
  std::vector<long double> certified;
  long double residual_sd = 0;
};

Reference ReadReference(const std::string& name) {
  std::ifstream in(std::string(QX_SOURCE_DIR) + "/tests/fixtures/nist/" + name);
  EXPECT_TRUE(in) << name;
  Reference ref;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first == "#") {
      std::string key, value;
      words >> key;
      while (words >> value) {
        const long double v = std::strtold(value.c_str(), nullptr);
        if (key == "certified") ref.certified.push_back(v);
        if (key == "residual-sd") ref.residual_sd = v;
      }
    } else if (!first.empty()) {
      std::string second;
      words >> second;
      ref.pairs.push_back({std::strtold(first.c_str(), nullptr), std::strtold(second.c_str(), nullptr)});
    }
  }
  return ref;
}

// Whether `value` agrees with `certified` to `digits` significant digits.
bool Agrees(long double value, long double certified, int digits) {
  long double tolerance = 1;
  for (int i = 0; i < digits; ++i) tolerance /= 10;
  return fabsl(value - certified) <= tolerance * fabsl(certified);
}

// Correct digits, for the record printed with each case.
double DigitsOf(long double value, long double certified) {
  const long double error = fabsl(value - certified) / fabsl(certified);
  return error == 0 ? 19.0 : -std::log10(static_cast<double>(error));
}

class PolySoundTest : public AnalysisTest {};

TEST_F(PolySoundTest, ReferenceProblemsReachTheirCertifiedDigits) {
  struct Case {
    const char* file;
    int digits;  // in every coefficient and in the residual deviation
  };
  for (const Case& c : {Case{"filip.txt", 10}, Case{"wampler1.txt", 12}, Case{"wampler2.txt", 12},
                        Case{"wampler5.txt", 10}}) {
    SCOPED_TRACE(c.file);
    const Reference ref = ReadReference(c.file);
    const int n = static_cast<int>(ref.certified.size());
    ASSERT_GT(n, 0);
    const std::string path = Fit(ref.pairs);
    const PolyFitOutcome outcome = FitPolynomialSoundly(path, n);
    ASSERT_TRUE(outcome.fitted);
    std::string digits;
    for (int i = 0; i < n; ++i) {
      const long double got = PolyCoef[static_cast<std::size_t>(i + 1)];
      EXPECT_TRUE(Agrees(got, ref.certified[static_cast<std::size_t>(i)], c.digits)) << i;
      char text[16];
      std::snprintf(text, sizeof text, " %.1f", DigitsOf(got, ref.certified[static_cast<std::size_t>(i)]));
      digits += text;
    }
    long double sse = 0;
    for (const DataPair& p : ref.pairs) {
      const long double r = p.y - Evaluate(kPolynomialFit, p.x);
      sse += r * r;
    }
    const long double sd = sqrtl(sse / static_cast<long double>(ref.pairs.size() - ref.certified.size()));
    if (ref.residual_sd > 0) {
      EXPECT_TRUE(Agrees(sd, ref.residual_sd, c.digits)) << static_cast<double>(sd);
    } else {
      EXPECT_LT(sd, 1e-9L) << static_cast<double>(sd);  // an exact polynomial
    }
    std::printf("%s: coefficient digits%s (method %d)\n", c.file, digits.c_str(), static_cast<int>(outcome.method));
  }
}

}  // namespace
}  // namespace qx
