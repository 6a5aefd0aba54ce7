// Exp and Ln against MPFR over the whole domain the program uses.
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "numerics/mpfr_reference.h"
#include "numerics/xmath.h"

namespace qx::testing {
namespace {

// count arguments are drawn for the region, each by draw from the shared source.
struct Region {
  const char* name;
  int count;
  std::function<long double(ArgumentSource&)> draw;
};

// Inexact is left out because nearly every result of these sweeps is rounded.
constexpr int kRecorded = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW;

// The exceptions a result calls for, for the finite arguments of the sweeps.
int ExpFlags(long double y) {
  if (std::isinf(y)) return FE_OVERFLOW;
  // A zero result is below LDBL_MIN too, so rounding to zero expects underflow, and an infinite
  // result expects overflow.
  return y < LDBL_MIN ? FE_UNDERFLOW : 0;
}
// The Ln sweeps draw only positive finite arguments, whose results call for no exception.
int LnFlags(long double) { return 0; }

// Sweeps every region, prints one line per region and the totals, records
// the totals as test properties and checks them against the goal: below one
// ulp everywhere, correctly rounded on at least 99.9 % of the arguments, and
// no exception beyond those the result calls for (an intermediate step that
// overflows or underflows would mark a good fit as failed).
void Sweep(const char* name, long double (*ours)(long double), int (*flags_for)(long double),
           MpfrFunction exact, const std::vector<Region>& regions) {
  // The seed depends on the region count (8 for Exp, 6 for Ln), so each sweep has its own
  // repeatable sequence.
  ArgumentSource source(0x5EED0000u + static_cast<unsigned>(regions.size()));
  std::size_t count = 0;
  std::size_t correct = 0;
  double max_ulps = 0;
  for (const Region& region : regions) {
    // A fresh reference per region gives each region its own printed summary and its own
    // below-one-ulp check.
    MpfrReference ref(exact);
    int wrong_flags = 0;
    for (int i = 0; i < region.count; ++i) {
      const long double x = region.draw(source);
      std::feclearexcept(FE_ALL_EXCEPT);
      const long double y = ours(x);
      const int raised = std::fetestexcept(kRecorded);
      // The flags are compared on every argument, but only the first mismatch of a region is
      // reported.
      if (raised != flags_for(y) && wrong_flags++ == 0) {
        ADD_FAILURE() << region.name << ": flags " << raised << " instead of " << flags_for(y)
                      << " at x = " << static_cast<double>(x);
      }
      ref.Check(x, y);
    }
    EXPECT_EQ(wrong_flags, 0) << region.name;
    std::cout << "  " << ref.Summary(std::string(name) + " " + region.name) << "\n";
    EXPECT_LT(ref.max_ulps(), 1.0) << region.name << " at x = " << static_cast<double>(ref.worst_argument());
    count += ref.count();
    correct += ref.correctly_rounded();
    max_ulps = std::max(max_ulps, ref.max_ulps());
  }
  // count is positive because every region here draws arguments.
  const double share = static_cast<double>(correct) / static_cast<double>(count);
  char line[160];
  std::snprintf(line, sizeof line, "%s: %zu arguments, max error %.6f ulp, correctly rounded %.4f %%", name,
                count, max_ulps, 100 * share);
  std::cout << line << std::endl;
  ::testing::Test::RecordProperty(std::string(name) + "_arguments", std::to_string(count));
  ::testing::Test::RecordProperty(std::string(name) + "_max_ulps", std::to_string(max_ulps));
  ::testing::Test::RecordProperty(std::string(name) + "_correctly_rounded_percent", std::to_string(100 * share));
  // The Exp regions total 1,050,000 arguments and the Ln regions exactly 1,000,000.
  EXPECT_GE(count, 1000000u);
  EXPECT_LT(max_ulps, 1.0);
  EXPECT_GE(share, 0.999);
}

long double RandomSign(ArgumentSource& s, long double v) { return (s.Bits() & 1) ? -v : v; }

TEST(ExpLnAccuracyTest, ExpIsBelowOneUlpAlmostAlwaysCorrectlyRoundedAndRaisesNothingSpurious) {
  // Reduction edges are placed relative to this step.
  const long double step = 0x1.62e42fefa39ef358p-9L;  // ln2/256, near enough for placing arguments
  Sweep("Exp", xm::Exp, ExpFlags, mpfr_exp,
        {
            {"whole domain", 380000, [](ArgumentSource& s) { return s.Uniform(-11357, 11357); }},
            {"moderate", 200000, [](ArgumentSource& s) { return s.Uniform(-50, 50); }},
            {"near zero", 150000, [](ArgumentSource& s) { return s.LogUniform(-80, -1, 0.5); }},
            {"near the bounds +-11000", 50000,
             [](ArgumentSource& s) { return RandomSign(s, s.Uniform(10990, 11010)); }},
            {"subnormal results", 100000, [](ArgumentSource& s) { return s.Uniform(-11400, -11355); }},
            {"bottom of the normal range", 20000,
             [](ArgumentSource& s) { return s.Uniform(-11355.2L, -11355.08L); }},
            {"overflow boundary", 50000, [](ArgumentSource& s) { return s.Uniform(11356.4L, 11356.6L); }},
            {"reduction edges", 50000,
             [step](ArgumentSource& s) {
               // k runs from -4000000 to 3999999. Each argument lies within 2^-30 of a midpoint (k
               // + 0.5) step, or half the time of a multiple k step after the half-step shift.
               const long double k = static_cast<long double>(static_cast<int>(s.Bits() % 8000000) - 4000000);
               return (k + 0.5L) * step + s.Uniform(-0x1p-30L, 0x1p-30L) + (s.Bits() & 1 ? 0 : -0.5L * step);
             }},
        });
}

TEST(ExpLnAccuracyTest, LnIsBelowOneUlpAlmostAlwaysCorrectlyRoundedAndRaisesNothingSpurious) {
  Sweep("Ln", xm::Ln, LnFlags, mpfr_log,
        {
            {"whole range", 350000, [](ArgumentSource& s) { return s.LogUniform(-16382, 16384); }},
            {"subnormals", 100000, [](ArgumentSource& s) { return s.Subnormal(); }},
            {"near one", 250000, [](ArgumentSource& s) { return 1 + s.LogUniform(-64, -4, 0.5); }},
            {"one half to two", 150000, [](ArgumentSource& s) { return s.Uniform(0.5L, 2); }},
            {"huge", 100000, [](ArgumentSource& s) { return s.LogUniform(16300, 16384); }},
            {"bucket edges", 50000,
             [](ArgumentSource& s) {
               // The midpoint of one of 256 equal parts of [1, 2), scaled by a power of two from
               // 2^-100 to 2^99 and jittered by up to 2^-60.
               const long double edge = 1 + (static_cast<long double>(s.Bits() % 256) + 0.5L) / 256;
               const long double scale = std::ldexp(1.0L, static_cast<int>(s.Bits() % 200) - 100);
               return (edge + s.Uniform(-0x1p-60L, 0x1p-60L)) * scale;
             }},
        });
}

}  // namespace
}  // namespace qx::testing
