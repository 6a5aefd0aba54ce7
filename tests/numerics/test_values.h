#pragma once
// Helpers for numerics tests that must see what the arithmetic does at run
// time: a value read through a volatile cannot be folded by the compiler,
// which would otherwise compute constant expressions (and hide their
// floating-point exceptions) at build time with its own library.

#include <cmath>

#include <gtest/gtest.h>

#include "numerics/ext_math.h"
#include "numerics/fpu_guard.h"

namespace qx::testing {

inline long double Opaque(long double v) {
  volatile long double held = v;
  return held;
}

// Keeps a result alive in memory so that the operation producing it has run.
inline void Consume(long double v) {
  volatile long double sink = v;
  (void)sink;
}

// Relative agreement, for results that go through ln/exp and so may differ
// from a closed form in the last bits.
inline ::testing::AssertionResult RelativelyClose(long double actual, long double expected,
                                                  long double tolerance) {
  const long double scale = std::fabs(expected) > 1 ? std::fabs(expected) : 1.0L;
  if (std::fabs(actual - expected) <= tolerance * scale) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "actual " << static_cast<double>(actual) << " expected " << static_cast<double>(expected);
}

// A test that starts and ends with an empty exception record and a clear
// range flag, so that what it reads is its own arithmetic's.
class CleanArithmeticTest : public ::testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }

 private:
  static void Clear() {
    ExpRangeFlag = false;
    ResetFpu();
  }
};

}  // namespace qx::testing
