// Sin, Cos, SinCos and ArcTan against MPFR over the whole domain: more than
// a million arguments per function, each range measured and printed on its
// own. Required everywhere: below 1 ulp, correctly rounded on at least
// 99.9 % of the arguments, and no exception but those the result calls for.
#include <mpfr.h>

#include <algorithm>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "numerics/mpfr_reference.h"
#include "numerics/xmath.h"

namespace qx::testing {
namespace {

struct Range {
  std::string name;
  std::vector<long double> xs;
};

constexpr int kRecorded = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW;

// For finite arguments the only exception due is the underflow of a
// subnormal result (sin x = x, arctan x = x for a subnormal x).
int FlagsFor(long double y) { return y != 0 && std::fabs(y) < LDBL_MIN ? FE_UNDERFLOW : 0; }

// The extended numbers nearest to k pi/2, and their neighbours one and two
// ulps away: there sin or cos is closest to zero and the reduction loses
// the most digits to cancellation.
std::vector<long double> NearMultiplesOfHalfPi(ArgumentSource& src, int count) {
  mpfr_t half_pi, v;
  mpfr_init2(half_pi, 320);
  mpfr_init2(v, 320);
  mpfr_const_pi(half_pi, MPFR_RNDN);
  mpfr_div_2ui(half_pi, half_pi, 1, MPFR_RNDN);
  std::vector<long double> xs;
  for (int i = 0; i < count; ++i) {
    // Every k up to count/2, then k of 17 to 62 bits.
    unsigned long k = i < count / 2 ? static_cast<unsigned long>(i + 1)
                                    : (src.Bits() >> (2 + src.Bits() % 46)) | (1UL << 16);
    mpfr_mul_ui(v, half_pi, k, MPFR_RNDN);
    long double x = mpfr_get_ld(v, MPFR_RNDN);
    switch (src.Bits() % 6) {
      case 0: x = std::nextafter(x, 0.0L); break;
      case 1: x = std::nextafter(x, x + x); break;
      case 2: x = std::nextafter(std::nextafter(x, 0.0L), 0.0L); break;
      default: break;
    }
    xs.push_back(src.Bits() & 1 ? -x : x);
  }
  mpfr_clears(half_pi, v, static_cast<mpfr_ptr>(nullptr));
  return xs;
}

std::vector<long double> Draw(int count, const std::function<long double()>& draw) {
  std::vector<long double> xs(count);
  std::generate(xs.begin(), xs.end(), draw);
  return xs;
}

std::vector<Range> SinCosRanges() {
  ArgumentSource src(0x5151);
  auto log_uniform = [&](int lo, int hi) { return [&src, lo, hi] { return src.LogUniform(lo, hi, 0.5); }; };
  std::vector<Range> ranges;
  ranges.push_back({"subnormal", Draw(10000, [&] { return src.Bits() & 1 ? -src.Subnormal() : src.Subnormal(); })});
  ranges.push_back({"tiny (2^-16382..2^-40)", Draw(30000, log_uniform(-16382, -40))});
  ranges.push_back({"near 0 (2^-40..2^-8)", Draw(80000, log_uniform(-40, -8))});
  ranges.push_back({"small (2^-8..1)", Draw(180000, log_uniform(-8, 0))});
  ranges.push_back({"moderate (-1000..1000)", Draw(250000, [&] { return src.Uniform(-1000, 1000); })});
  ranges.push_back({"moderate (1..2^17)", Draw(150000, log_uniform(0, 17))});
  ranges.push_back({"large (2^17..2^64)", Draw(150000, log_uniform(17, 64))});
  ranges.push_back({"huge (2^64..max)", Draw(40000, log_uniform(64, 16384))});
  ranges.push_back({"near k pi/2", NearMultiplesOfHalfPi(src, 200000)});
  return ranges;
}

std::vector<Range> AtanRanges() {
  ArgumentSource src(0xa7a9);
  auto log_uniform = [&](int lo, int hi) { return [&src, lo, hi] { return src.LogUniform(lo, hi, 0.5); }; };
  std::vector<Range> ranges;
  ranges.push_back({"subnormal", Draw(10000, [&] { return src.Bits() & 1 ? -src.Subnormal() : src.Subnormal(); })});
  ranges.push_back({"tiny (2^-16382..2^-40)", Draw(30000, log_uniform(-16382, -40))});
  ranges.push_back({"near 0 (2^-40..2^-8)", Draw(80000, log_uniform(-40, -8))});
  ranges.push_back({"small (2^-8..1)", Draw(250000, log_uniform(-8, 0))});
  ranges.push_back({"around 1 (-4..4)", Draw(200000, [&] { return src.Uniform(-4, 4); })});
  ranges.push_back({"above 1 (1..2^10)", Draw(250000, log_uniform(0, 10))});
  ranges.push_back({"large (2^10..2^72)", Draw(150000, log_uniform(10, 72))});
  ranges.push_back({"huge (2^72..max)", Draw(40000, log_uniform(72, 16384))});
  return ranges;
}

// Adds up the ranges of one function and checks the goal on the whole.
class Totals {
 public:
  explicit Totals(std::string name) : name_(std::move(name)) {}

  void Add(const MpfrReference& ref) {
    count_ += ref.count();
    correct_ += ref.correctly_rounded();
    max_ulps_ = std::max(max_ulps_, ref.max_ulps());
  }

  void Expect() const {
    const double share = static_cast<double>(correct_) / static_cast<double>(count_);
    char line[160];
    std::snprintf(line, sizeof line, "%s: %zu arguments, max error %.6f ulp, correctly rounded %.4f %%",
                  name_.c_str(), count_, max_ulps_, 100 * share);
    std::cout << line << std::endl;
    ::testing::Test::RecordProperty(name_ + "_arguments", std::to_string(count_));
    ::testing::Test::RecordProperty(name_ + "_max_ulps", std::to_string(max_ulps_));
    ::testing::Test::RecordProperty(name_ + "_correctly_rounded_percent", std::to_string(100 * share));
    EXPECT_GE(count_, 1000000u) << name_;
    EXPECT_LT(max_ulps_, 1.0) << name_;
    EXPECT_GE(share, 0.999) << name_;
  }

 private:
  std::string name_;
  std::size_t count_ = 0, correct_ = 0;
  double max_ulps_ = 0;
};

// Counts the arguments whose exceptions differ from those expected and
// reports the first.
class FlagCheck {
 public:
  void Start() const { std::feclearexcept(FE_ALL_EXCEPT); }
  void Finish(const char* function, long double x, int expected) {
    const int raised = std::fetestexcept(kRecorded);
    if (raised != expected && wrong_++ == 0) {
      ADD_FAILURE() << function << ": flags " << raised << " instead of " << expected << " at x = " << x;
    }
  }
  int wrong() const { return wrong_; }

 private:
  int wrong_ = 0;
};

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

TEST(TrigAccuracyTest, SinCosAndSinCosAreBelowOneUlpAlmostAlwaysCorrectlyRoundedAndRaiseNothingSpurious) {
  Totals sin_totals("Sin"), cos_totals("Cos");
  std::size_t sincos_count = 0, sincos_different = 0;
  for (const Range& range : SinCosRanges()) {
    MpfrReference sin_ref(mpfr_sin), cos_ref(mpfr_cos);
    FlagCheck flags;
    for (long double x : range.xs) {
      flags.Start();
      volatile long double s = xm::Sin(x);
      flags.Finish("Sin", x, FlagsFor(s));
      flags.Start();
      volatile long double c = xm::Cos(x);
      flags.Finish("Cos", x, FlagsFor(c));
      long double both_s, both_c;
      flags.Start();
      xm::SinCos(x, &both_s, &both_c);
      flags.Finish("SinCos", x, FlagsFor(both_s) | FlagsFor(both_c));
      // SinCos is measured through Sin and Cos: it must give their results.
      ++sincos_count;
      if (!SameBits(both_s, s) || !SameBits(both_c, c)) {
        if (sincos_different++ == 0) ADD_FAILURE() << "SinCos differs from Sin and Cos at x = " << x;
      }
      sin_ref.Check(x, s);
      cos_ref.Check(x, c);
    }
    EXPECT_EQ(flags.wrong(), 0) << range.name;
    std::cout << "  " << sin_ref.Summary("Sin " + range.name) << "\n"
              << "  " << cos_ref.Summary("Cos " + range.name) << "\n";
    sin_totals.Add(sin_ref);
    cos_totals.Add(cos_ref);
  }
  sin_totals.Expect();
  cos_totals.Expect();
  std::cout << "SinCos: the results of Sin and Cos, bit for bit, on " << sincos_count - sincos_different << " of "
            << sincos_count << " arguments" << std::endl;
  EXPECT_EQ(sincos_different, 0u);
}

TEST(TrigAccuracyTest, ArcTanIsBelowOneUlpAlmostAlwaysCorrectlyRoundedAndRaisesNothingSpurious) {
  Totals totals("ArcTan");
  for (const Range& range : AtanRanges()) {
    MpfrReference ref(mpfr_atan);
    FlagCheck flags;
    for (long double x : range.xs) {
      flags.Start();
      volatile long double y = xm::ArcTan(x);
      flags.Finish("ArcTan", x, FlagsFor(y));
      ref.Check(x, y);
    }
    EXPECT_EQ(flags.wrong(), 0) << range.name;
    std::cout << "  " << ref.Summary("ArcTan " + range.name) << "\n";
    totals.Add(ref);
  }
  totals.Expect();
}

}  // namespace
}  // namespace qx::testing
