// Speed of our Exp and Ln against the C library's expl and logl, on the
// arguments the fitting run meets (each benchmark sums the results of a
// fixed array, so it measures throughput as a fitting pass sees it).
//
//   build-release/bench/xmath_bench
//
// The goal: ours at least as fast as the C library's on every line pair.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "numerics/xmath.h"

namespace {

constexpr int kCount = 4096;

// Deterministic values in [lo, hi), spread evenly with a little jitter.
std::vector<long double> Spread(long double lo, long double hi) {
  std::vector<long double> v(kCount);
  std::uint64_t state = 12345;
  for (int i = 0; i < kCount; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const long double jitter = static_cast<long double>(state >> 11) * 0x1p-53L;
    v[i] = lo + (hi - lo) * ((static_cast<long double>(i) + jitter) / kCount);
  }
  return v;
}

// Positive values whose logarithms are spread evenly over [lo, hi).
std::vector<long double> LogSpread(long double lo, long double hi) {
  std::vector<long double> v = Spread(lo, hi);
  for (long double& x : v) x = expl(x);
  return v;
}

template <long double (*F)(long double)>
void Run(benchmark::State& state, const std::vector<long double>& args) {
  for (auto _ : state) {
    long double sum = 0;
    for (const long double x : args) sum += F(x);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(args.size()));
}

long double LibcExp(long double x) { return expl(x); }
long double LibcLn(long double x) { return logl(x); }

// exp: the residual formulas' moderate arguments, and the whole SafeExp range.
const std::vector<long double> kExpModerate = Spread(-40, 40);
const std::vector<long double> kExpWide = Spread(-11000, 11000);
// ln: data values over many decades, and values near 1.
const std::vector<long double> kLnData = LogSpread(-25, 25);
const std::vector<long double> kLnNearOne = Spread(0.5L, 2);

void BM_Exp_Ours_Moderate(benchmark::State& s) { Run<qx::xm::Exp>(s, kExpModerate); }
void BM_Exp_Libc_Moderate(benchmark::State& s) { Run<LibcExp>(s, kExpModerate); }
void BM_Exp_Ours_Wide(benchmark::State& s) { Run<qx::xm::Exp>(s, kExpWide); }
void BM_Exp_Libc_Wide(benchmark::State& s) { Run<LibcExp>(s, kExpWide); }
void BM_Ln_Ours_Data(benchmark::State& s) { Run<qx::xm::Ln>(s, kLnData); }
void BM_Ln_Libc_Data(benchmark::State& s) { Run<LibcLn>(s, kLnData); }
void BM_Ln_Ours_NearOne(benchmark::State& s) { Run<qx::xm::Ln>(s, kLnNearOne); }
void BM_Ln_Libc_NearOne(benchmark::State& s) { Run<LibcLn>(s, kLnNearOne); }

BENCHMARK(BM_Exp_Ours_Moderate);
BENCHMARK(BM_Exp_Libc_Moderate);
BENCHMARK(BM_Exp_Ours_Wide);
BENCHMARK(BM_Exp_Libc_Wide);
BENCHMARK(BM_Ln_Ours_Data);
BENCHMARK(BM_Ln_Libc_Data);
BENCHMARK(BM_Ln_Ours_NearOne);
BENCHMARK(BM_Ln_Libc_NearOne);

}  // namespace

BENCHMARK_MAIN();
