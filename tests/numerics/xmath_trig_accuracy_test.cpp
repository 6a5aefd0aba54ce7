// Accuracy of Sin, Cos, SinCos and ArcTan against MPFR over the whole
// domain: more than a million arguments per function, each range measured
// and printed on its own. Required everywhere: below 1 ulp, and correctly
// rounded for at least 99.9 % of the arguments.
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "numerics/mpfr_reference.h"
#include "numerics/xmath.h"

namespace qx::xm {
namespace {

using testing::ArgumentSource;
using testing::MpfrReference;

struct Range {
  std::string name;
  std::vector<long double> xs;
};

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

// Judges each result by the correctly rounded value, one MPFR evaluation at
// 64 bits, and measures the error exactly only where a result differs from
// it: a correctly rounded result is within half an ulp by definition. This
// keeps a million arguments per function within seconds.
class Tally {
 public:
  void Add(MpfrReference& ref, long double x, long double correct, long double result) {
    ++count_;
    if (std::memcmp(&correct, &result, 10) == 0) {
      ++correctly_rounded_;
      return;
    }
    double error = ref.UlpError(x, result);
    if (error > max_misrounded_ulps_) {
      max_misrounded_ulps_ = error;
      worst_ = x;
    }
  }
  void Add(const Tally& other) {
    count_ += other.count_;
    correctly_rounded_ += other.correctly_rounded_;
    if (other.max_misrounded_ulps_ > max_misrounded_ulps_) {
      max_misrounded_ulps_ = other.max_misrounded_ulps_;
      worst_ = other.worst_;
    }
  }
  double Share() const { return static_cast<double>(correctly_rounded_) / static_cast<double>(count_); }
  double MaxUlps() const { return count_ == correctly_rounded_ ? 0.5 : max_misrounded_ulps_; }
  void Print(const std::string& name) const {
    std::printf("%-44s %8zu arguments, correctly rounded %8.4f %% (%zu not), max error ", name.c_str(), count_,
                100 * Share(), count_ - correctly_rounded_);
    if (count_ == correctly_rounded_) {
      std::printf("<= 0.5 ulp\n");
    } else {
      std::printf("%.4f ulp (x = %La)\n", max_misrounded_ulps_, worst_);
    }
  }
  void Expect(const std::string& name) const {
    Print(name + " overall");
    EXPECT_GE(count_, 1000000u) << name;
    EXPECT_LT(MaxUlps(), 1.0) << name;
    EXPECT_GE(Share(), 0.999) << name;
  }

 private:
  size_t count_ = 0, correctly_rounded_ = 0;
  double max_misrounded_ulps_ = 0;
  long double worst_ = 0;
};

TEST(XmathTrigAccuracyTest, SinCosAndSinCosAreBelowOneUlpAndAlmostAlwaysCorrectlyRounded) {
  MpfrReference sin_ref(mpfr_sin), cos_ref(mpfr_cos);
  Tally sin_totals, cos_totals, sincos_totals;
  for (const Range& range : SinCosRanges()) {
    Tally sin_tally, cos_tally, sincos_tally;
    for (long double x : range.xs) {
      const long double correct_sin = sin_ref.CorrectlyRounded(x), correct_cos = cos_ref.CorrectlyRounded(x);
      sin_tally.Add(sin_ref, x, correct_sin, Sin(x));
      cos_tally.Add(cos_ref, x, correct_cos, Cos(x));
      long double s, c;
      SinCos(x, &s, &c);
      sincos_tally.Add(sin_ref, x, correct_sin, s);
      sincos_tally.Add(cos_ref, x, correct_cos, c);
    }
    sin_tally.Print("Sin " + range.name);
    cos_tally.Print("Cos " + range.name);
    sincos_tally.Print("SinCos (both) " + range.name);
    sin_totals.Add(sin_tally);
    cos_totals.Add(cos_tally);
    sincos_totals.Add(sincos_tally);
  }
  sin_totals.Expect("Sin");
  cos_totals.Expect("Cos");
  sincos_totals.Expect("SinCos (both)");
}

TEST(XmathTrigAccuracyTest, ArcTanIsBelowOneUlpAndAlmostAlwaysCorrectlyRounded) {
  MpfrReference ref(mpfr_atan);
  Tally totals;
  for (const Range& range : AtanRanges()) {
    Tally tally;
    for (long double x : range.xs) tally.Add(ref, x, ref.CorrectlyRounded(x), ArcTan(x));
    tally.Print("ArcTan " + range.name);
    totals.Add(tally);
  }
  totals.Expect("ArcTan");
}

}  // namespace
}  // namespace qx::xm
