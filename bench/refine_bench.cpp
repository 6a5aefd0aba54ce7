// Speed of the least-squares refinement: every fit of a run (the polynomial
// of 5 coefficients too) refined from its classic coefficients.
//
//   build/bench/refine_bench
//
// The goal is under 5 s of CPU time for 100,000 pairs. "passes" is the
// number of passes over the file the slowest fit needed, "iterations" the
// sum over all fits.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/poly_sound.h"
#include "analysis/refine.h"
#include "data/data_file.h"
#include "fit/fit_results.h"
#include "fit/fitting_run.h"
#include "numerics/xmath.h"

namespace {

// Positive x and y on a smooth curve with a deterministic ripple for noise,
// so that every fixed fit is available and every formula is exercised.
std::string WriteData(std::int64_t pairs) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("qx515-refine-bench-" + std::to_string(::getpid()) + ".dat")).string();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::vector<unsigned char> record(qx::kPairBytes);
  std::uint64_t state = 515;
  for (std::int64_t i = 0; i < pairs; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const long double u = static_cast<long double>(state >> 11) / 9007199254740992.0L - 0.5L;
    const long double x = 0.001L + 0.998L * static_cast<long double>(i) / static_cast<long double>(pairs);
    const long double y = 2 + 3 * x * qx::xm::Exp(-x) + 0.02L * u;
    qx::EncodePair({x, y}, record.data());
    std::fwrite(record.data(), 1, record.size(), f);
  }
  std::fclose(f);
  return path;
}

void BM_RefineAllFits(benchmark::State& state) {
  qx::FitSession session;
  const std::string file = WriteData(state.range(0));
  qx::FitProgress quiet;
  qx::PerformFits(session, file, quiet);
  qx::FitPolynomialSoundly(session, file, 5);
  int iterations = 0, passes = 0, refined = 0;
  for (auto _ : state) {
    const qx::RefinedFits r = qx::RefineClassicFits(session, file);
    iterations = passes = refined = 0;
    for (const qx::RefinedFit& f : r) {
      iterations += f.iterations;
      if (f.iterations > passes) passes = f.iterations;
      if (f.Refined()) ++refined;
    }
  }
  state.counters["iterations"] = iterations;
  state.counters["passes"] = passes + 1;
  state.counters["refined_fits"] = refined;
  std::remove(file.c_str());
}

BENCHMARK(BM_RefineAllFits)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
