#include "fit/helper_thread.h"

#include <immintrin.h>

#include <cfenv>
#include <chrono>

#include "numerics/ext_math.h"
#include "numerics/fpu_guard.h"

namespace qx {

// The other thread's next step usually follows within microseconds (a block
// read from the file, a share finishing), so the wait spins briefly before it
// sleeps: a thread that sleeps gives its core away and, on a busy machine,
// waits long to get it back, once per block.
void AwaitChange(const std::atomic<std::uint32_t>& counter, std::uint32_t old) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::microseconds(50);
  for (int i = 0; counter.load(std::memory_order_acquire) == old; ++i) {
    if (i % 64 == 63 && std::chrono::steady_clock::now() > give_up) {
      counter.wait(old, std::memory_order_acquire);
      return;
    }
    _mm_pause();
  }
}

HelperThread::HelperThread() {
  // A new thread inherits its creator's floating-point environment, but only
  // as it stood at creation; taking it explicitly says what the tasks rely on.
  std::fenv_t env;
  std::fegetenv(&env);
  thread_ = std::thread([this, env] {
    std::fesetenv(&env);
    Loop();
  });
}

HelperThread::~HelperThread() {
  Wait();
  stop_ = true;
  posted_.fetch_add(1, std::memory_order_release);
  posted_.notify_one();
  thread_.join();
}

void HelperThread::Post(void* task, void (*run)(void*)) {
  task_ = task;
  run_ = run;
  posted_.fetch_add(1, std::memory_order_release);
  posted_.notify_one();
}

HelperRecord HelperThread::Wait() {
  const std::uint32_t posted = posted_.load(std::memory_order_relaxed);
  for (std::uint32_t finished; (finished = finished_.load(std::memory_order_acquire)) != posted;)
    AwaitChange(finished_, finished);
  return record_;
}

void HelperThread::Loop() {
  for (std::uint32_t seen = 0;; ++seen) {
    AwaitChange(posted_, seen);
    if (stop_) return;
    ResetFpu();
    ExpRangeFlag = false;
    run_(task_);
    record_ = HelperRecord{PendingFpuExceptions(), ExpRangeFlag};
    finished_.store(seen + 1, std::memory_order_release);
    finished_.notify_one();
  }
}

}  // namespace qx
