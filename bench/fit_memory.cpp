// Peak memory of a fitting run on a large file.
//
//   build/bench/fit_memory [PAIRS [THREADS]]   (default 10,000,000 pairs = 200 MB, 2 threads)
//
// Writes a data file of that many pairs to the temporary directory, fits it,
// prints the peak resident set size and removes the file. The goal is a peak
// below 16 MB whatever the size: passes stream through one block buffer.

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/data_pair.h"
#include "fit/fit_results.h"
#include "fit/fitting_run.h"
#include "numerics/xmath.h"

int main(int argc, char** argv) {
  const long long pairs = argc > 1 ? std::atoll(argv[1]) : 10'000'000;
  const int threads = argc > 2 ? std::atoi(argv[2]) : 2;
  const std::string path =
      (std::filesystem::temp_directory_path() / ("qx515-memory-" + std::to_string(::getpid()) + ".dat")).string();
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
      std::perror(path.c_str());
      return 1;
    }
    std::vector<unsigned char> chunk;
    unsigned char record[qx::kPairBytes];
    for (long long i = 0; i < pairs; ++i) {
      const long double x = 0.001L + 0.998L * static_cast<long double>(i) / static_cast<long double>(pairs);
      qx::EncodePair({x, 2 + 3 * x * qx::xm::Exp(-x)}, record);
      chunk.insert(chunk.end(), record, record + qx::kPairBytes);
      if (chunk.size() >= (1 << 20)) {
        std::fwrite(chunk.data(), 1, chunk.size(), f);
        chunk.clear();
      }
    }
    std::fwrite(chunk.data(), 1, chunk.size(), f);
    std::fclose(f);
  }
  // The file was written through a buffer that is gone now; what follows is
  // the fitting run alone, but ru_maxrss is a high-water mark of the whole
  // process, so the writer above is kept small too.
  qx::FitProgress quiet;
  const auto session_owner = std::make_unique<qx::FitSession>();
  qx::FitSession& session = *session_owner;
  qx::PerformFits(session, path, quiet, threads);
  std::remove(path.c_str());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double peak_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  std::printf("pairs %lld  threads %d  fits done %s  peak resident %.1f MB  (goal: below 16 MB)\n", pairs,
              threads, session.FitsDone ? "yes" : "no", peak_mb);
  return peak_mb < 16 ? 0 : 1;
}
