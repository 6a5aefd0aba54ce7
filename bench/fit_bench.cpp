// Speed of the fitting run: the whole run and each pass on its own, per pair.
//
//   build/bench/fit_bench                 # all sizes
//   build/bench/fit_bench --benchmark_filter=1000000
//
// "per_pair" is CPU time per pair; the goal is at most 2 us for the whole run,
// and the same figure at every size (time linear in the number of pairs).
// BM_PlainAlgorithm is the same run done the plain way (every sum pair by
// pair, every residual from Evaluate; tests/support/reference_fits.h): the
// whole run should take at most 0.55 of its CPU time.
//
// BM_PerformFitsWall measures wall time instead, on one thread and on two:
// the goal is two threads in at most 0.60 of the time of one (compare the
// "min" rows; on a busy machine the other rows mostly measure the neighbours).
//
//   build/bench/fit_bench --benchmark_filter=Wall --benchmark_repetitions=5

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "data/data_file.h"
#include "fit/fit_results.h"
#include "fit/fit_solve.h"
#include "fit/fit_sums.h"
#include "fit/fitting_run.h"
#include "fit/residuals.h"
#include "numerics/ext_math.h"
#include "support/reference_fits.h"
#include "numerics/xmath.h"

namespace {

// A realistic measurement: positive x and y, a smooth curve with noise, so
// that every fixed fit is available and every formula is exercised.
const std::string& DataFile(std::int64_t pairs) {
  static std::map<std::int64_t, std::string> files;
  auto it = files.find(pairs);
  if (it != files.end()) return it->second;
  const std::string path =
      (std::filesystem::temp_directory_path() / ("qx515-bench-" + std::to_string(::getpid()) + "-" +
                                                 std::to_string(pairs) + ".dat")).string();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::mt19937_64 rng(515);
  std::normal_distribution<double> noise(0, 0.01);
  std::vector<unsigned char> record(qx::kPairBytes);
  for (std::int64_t i = 0; i < pairs; ++i) {
    const long double x = 0.001L + 0.998L * static_cast<long double>(i) / static_cast<long double>(pairs);
    const long double y = 2 + 3 * x * qx::xm::Exp(-x) + static_cast<long double>(noise(rng));
    qx::EncodePair({x, y}, record.data());
    std::fwrite(record.data(), 1, record.size(), f);
  }
  std::fclose(f);
  return files.emplace(pairs, path).first->second;
}

void Finish(benchmark::State& state, std::int64_t pairs) {
  state.counters["per_pair"] =
      benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void BM_PerformFits(benchmark::State& state) {
  qx::FitSession session;
  const std::string& file = DataFile(state.range(0));
  qx::FitProgress quiet;
  for (auto _ : state) qx::PerformFits(session, file, quiet);
  Finish(state, state.range(0));
}

void BM_PlainAlgorithm(benchmark::State& state) {
  qx::FitSession session;
  const std::string& file = DataFile(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(qx::testing::ReferenceFits(session, file));
  Finish(state, state.range(0));
}

void BM_PerformFitsWall(benchmark::State& state) {
  qx::FitSession session;
  const std::string& file = DataFile(state.range(0));
  const int threads = static_cast<int>(state.range(1));
  qx::FitProgress quiet;
  for (auto _ : state) qx::PerformFits(session, file, quiet, threads);
  Finish(state, state.range(0));
}

void BM_Phase1Sums(benchmark::State& state) {
  const std::string& file = DataFile(state.range(0));
  for (auto _ : state) {
    qx::FitSums sums;
    sums.Clear();
    qx::ExpRangeFlag = false;
    qx::DataFileReader reader(file);
    qx::ReadAllBlocks(reader, qx::BlockPairs(reader.PairCount()), [&](std::span<const qx::DataPair> b) {
      sums.Accumulate(b);
      return true;
    });
    benchmark::DoNotOptimize(sums);
  }
  Finish(state, state.range(0));
}

void BM_Phase2Residuals(benchmark::State& state) {
  qx::FitSession session;
  const std::string& file = DataFile(state.range(0));
  qx::FitProgress quiet;
  qx::PerformFits(session, file, quiet);  // coefficients to evaluate
  for (auto _ : state) {
    qx::ResidualAccumulator residuals(session.FitResults);
    qx::DataFileReader reader(file);
    qx::ReadAllBlocks(reader, qx::BlockPairs(reader.PairCount()), [&](std::span<const qx::DataPair> b) {
      residuals.Accumulate(b);
      return true;
    });
  }
  Finish(state, state.range(0));
}

void BM_ReadOnly(benchmark::State& state) {
  const std::string& file = DataFile(state.range(0));
  for (auto _ : state) {
    qx::DataFileReader reader(file);
    long double sum = 0;
    qx::ReadAllBlocks(reader, qx::BlockPairs(reader.PairCount()), [&](std::span<const qx::DataPair> b) {
      for (const auto& p : b) sum += p.x;
      return true;
    });
    benchmark::DoNotOptimize(sum);
  }
  Finish(state, state.range(0));
}

BENCHMARK(BM_PerformFits)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainAlgorithm)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerformFitsWall)
    ->ArgNames({"pairs", "threads"})
    ->Args({1'000'000, 1})
    ->Args({1'000'000, 2})
    ->UseRealTime()
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Phase1Sums)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Phase2Residuals)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOnly)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (std::int64_t n : {100'000, 1'000'000}) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("qx515-bench-" + std::to_string(::getpid()) + "-" + std::to_string(n) + ".dat")).string();
    std::remove(path.c_str());
  }
  return 0;
}
