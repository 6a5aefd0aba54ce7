#include "fit/helper_thread.h"

#include <cfenv>

#include "numerics/ext_math.h"
#include "numerics/fpu_guard.h"

namespace qx {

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
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void HelperThread::Post(void* task, void (*run)(void*)) {
  {
    const std::lock_guard lock(mutex_);
    task_ = task;
    run_ = run;
    busy_ = true;
  }
  changed_.notify_all();
}

HelperRecord HelperThread::Wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !busy_; });
  return record_;
}

void HelperThread::Loop() {
  for (;;) {
    void* task = nullptr;
    void (*run)(void*) = nullptr;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return busy_ || stop_; });
      if (!busy_) return;
      task = task_;
      run = run_;
    }
    ResetFpu();
    ExpRangeFlag = false;
    run(task);
    const HelperRecord record{PendingFpuExceptions(), ExpRangeFlag};
    {
      const std::lock_guard lock(mutex_);
      record_ = record;
      busy_ = false;
    }
    changed_.notify_all();
  }
}

}  // namespace qx
