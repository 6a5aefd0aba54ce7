#pragma once
// The statistical reference problems kept under tests/fixtures/nist: pairs,
// certified coefficients and residual standard deviation, and the number of
// correct digits a result reaches.

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/data_pair.h"

namespace qx::testing {

struct ReferenceProblem {
  std::vector<DataPair> pairs;
  std::vector<long double> certified;
  std::vector<long double> certified_se;  // standard errors, where certified
  long double residual_sd = 0;
  long double residual_ss = 0;
};

// Lines "x y"; comment lines "# certified c0 c1 ...", "# certified-se s0 s1 ...",
// "# residual-sd s" and "# residual-ss r".
inline ReferenceProblem ReadReferenceProblem(const std::string& name) {
  std::ifstream in(std::string(QX_SOURCE_DIR) + "/tests/fixtures/nist/" + name);
  ReferenceProblem ref;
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
        if (key == "certified-se") ref.certified_se.push_back(v);
        if (key == "residual-sd") ref.residual_sd = v;
        if (key == "residual-ss") ref.residual_ss = v;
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
inline bool AgreesToDigits(long double value, long double certified, int digits) {
  long double tolerance = 1;
  for (int i = 0; i < digits; ++i) tolerance /= 10;
  return fabsl(value - certified) <= tolerance * fabsl(certified);
}

// Correct significant digits, for the record a test prints (19 = exact).
inline double CorrectDigits(long double value, long double certified) {
  const long double error = fabsl(value - certified) / fabsl(certified);
  if (error == 0) return 19.0;
  const double d = -std::log10(static_cast<double>(error));
  return d < 0 ? 0 : d;
}

}  // namespace qx::testing
