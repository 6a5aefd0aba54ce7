// Speed of our sine, cosine and arctangent against the C library's, which
// run the x87 instructions. Each case evaluates one function over a fixed
// set of 4096 arguments; compare the times of the pairs of lines.
//
//   build/bench/trig_bench
//   build/bench/trig_bench --benchmark_filter=Sin
//
// "moderate" arguments are those of typical data (|x| up to 300 for sine
// and cosine, up to 20 for the arctangent), "large" ones lie between 1e10
// and 1e18, "up_to_one" ones in [-1, 1].

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "numerics/xmath.h"

namespace {

constexpr int kCount = 4096;

// Uniform in [-limit, limit), or with magnitudes spread evenly over the
// decades between 10^lo and 10^hi; no library function is involved.
std::vector<long double> Arguments(long double limit, int decades_from = 0, int decades_to = 0) {
  std::vector<long double> xs;
  std::uint64_t state = 0x9e3779b97f4a7c15ULL;
  auto next = [&] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<long double>(state >> 11) * 0x1p-53L;  // [0, 1)
  };
  for (int i = 0; i < kCount; ++i) {
    long double x;
    if (decades_to > decades_from) {
      int decade = decades_from + static_cast<int>(next() * (decades_to - decades_from));
      x = 1 + 9 * next();
      for (int d = 0; d < decade; ++d) x *= 10;
    } else {
      x = (2 * next() - 1) * limit;
    }
    xs.push_back(i % 2 ? -x : x);
  }
  return xs;
}

const std::vector<long double>& Moderate() {
  static const auto xs = Arguments(300);
  return xs;
}
const std::vector<long double>& Large() {
  static const auto xs = Arguments(0, 10, 18);
  return xs;
}
const std::vector<long double>& AtanArguments() {  // mostly beyond 1
  static const auto xs = Arguments(20);
  return xs;
}
const std::vector<long double>& AtanUpToOne() {
  static const auto xs = Arguments(1);
  return xs;
}

template <long double (*F)(long double)>
void Run(benchmark::State& state, const std::vector<long double>& xs) {
  for (auto _ : state) {
    for (long double x : xs) benchmark::DoNotOptimize(F(x));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(xs.size()));
}

template <void (*F)(long double, long double*, long double*)>
void RunSinCos(benchmark::State& state, const std::vector<long double>& xs) {
  for (auto _ : state) {
    for (long double x : xs) {
      long double s, c;
      F(x, &s, &c);
      benchmark::DoNotOptimize(s);
      benchmark::DoNotOptimize(c);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(xs.size()));
}

long double LibSin(long double x) { return sinl(x); }
long double LibCos(long double x) { return cosl(x); }
long double LibAtan(long double x) { return atanl(x); }
void LibSinCos(long double x, long double* s, long double* c) { sincosl(x, s, c); }

void Sin_moderate_ours(benchmark::State& s) { Run<qx::xm::Sin>(s, Moderate()); }
void Sin_moderate_libc(benchmark::State& s) { Run<LibSin>(s, Moderate()); }
void Sin_large_ours(benchmark::State& s) { Run<qx::xm::Sin>(s, Large()); }
void Sin_large_libc(benchmark::State& s) { Run<LibSin>(s, Large()); }
void Cos_moderate_ours(benchmark::State& s) { Run<qx::xm::Cos>(s, Moderate()); }
void Cos_moderate_libc(benchmark::State& s) { Run<LibCos>(s, Moderate()); }
void Cos_large_ours(benchmark::State& s) { Run<qx::xm::Cos>(s, Large()); }
void Cos_large_libc(benchmark::State& s) { Run<LibCos>(s, Large()); }
void SinCos_moderate_ours(benchmark::State& s) { RunSinCos<qx::xm::SinCos>(s, Moderate()); }
void SinCos_moderate_libc(benchmark::State& s) { RunSinCos<LibSinCos>(s, Moderate()); }
void SinCos_large_ours(benchmark::State& s) { RunSinCos<qx::xm::SinCos>(s, Large()); }
void SinCos_large_libc(benchmark::State& s) { RunSinCos<LibSinCos>(s, Large()); }
void ArcTan_moderate_ours(benchmark::State& s) { Run<qx::xm::ArcTan>(s, AtanArguments()); }
void ArcTan_moderate_libc(benchmark::State& s) { Run<LibAtan>(s, AtanArguments()); }
void ArcTan_up_to_one_ours(benchmark::State& s) { Run<qx::xm::ArcTan>(s, AtanUpToOne()); }
void ArcTan_up_to_one_libc(benchmark::State& s) { Run<LibAtan>(s, AtanUpToOne()); }
void ArcTan_large_ours(benchmark::State& s) { Run<qx::xm::ArcTan>(s, Large()); }
void ArcTan_large_libc(benchmark::State& s) { Run<LibAtan>(s, Large()); }

BENCHMARK(Sin_moderate_ours);
BENCHMARK(Sin_moderate_libc);
BENCHMARK(Sin_large_ours);
BENCHMARK(Sin_large_libc);
BENCHMARK(Cos_moderate_ours);
BENCHMARK(Cos_moderate_libc);
BENCHMARK(Cos_large_ours);
BENCHMARK(Cos_large_libc);
BENCHMARK(SinCos_moderate_ours);
BENCHMARK(SinCos_moderate_libc);
BENCHMARK(SinCos_large_ours);
BENCHMARK(SinCos_large_libc);
BENCHMARK(ArcTan_moderate_ours);
BENCHMARK(ArcTan_moderate_libc);
BENCHMARK(ArcTan_up_to_one_ours);
BENCHMARK(ArcTan_up_to_one_libc);
BENCHMARK(ArcTan_large_ours);
BENCHMARK(ArcTan_large_libc);

}  // namespace

BENCHMARK_MAIN();
