/*
 * Turns the QX515_THREADS text into a thread count capped at 2, and finds the number of usable
 * cores that decides the default.
 */
#include "app/thread_setting.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <thread>

namespace qx {

std::optional<int> FitThreadsSetting(const char* value, unsigned cores) {
  if (value == nullptr || *value == '\0') return cores >= 2 ? 2 : 1;
  const char* end = value + std::strlen(value);
  long long n = 0;
  const auto [stop, error] = std::from_chars(value, end, n);
  // Too large to read is still "more than 2".
  if (error == std::errc::result_out_of_range && stop == end && *value != '-') return 2;
  if (error != std::errc() || stop != end || n < 1) return std::nullopt;
  return static_cast<int>(std::min<long long>(n, 2));
}

unsigned UsableCores() {
  cpu_set_t set;
  // When the affinity call fails, the hardware thread count is used instead; 0 from either source
  // becomes 1.
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace qx
