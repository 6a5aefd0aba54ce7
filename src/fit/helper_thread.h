#pragma once
// A second thread that takes a share of the work on one block at a time.
//
// The caller hands over a task, does its own share, and waits; nothing of the
// task outlives the wait. Every task starts from the floating-point control
// settings the caller had when the helper was made (precision, rounding),
// with an empty exception record and a clear ExpRangeFlag, and the wait
// returns what the task left in both, for the caller to merge at the point
// where the work would have raised them on a single thread.

#include <atomic>
#include <cstdint>
#include <thread>

namespace qx {

// Waits until `counter` differs from `old`: a brief spin, then sleep. For
// handing work between the helper and the caller; the change must be
// announced with notify_all (or notify_one) on `counter`.
void AwaitChange(const std::atomic<std::uint32_t>& counter, std::uint32_t old);

// What a task left behind on the helper thread.
struct HelperRecord {
  int exceptions = 0;       // pending exceptions, as PendingFpuExceptions gives them
  bool exp_range = false;   // ExpRangeFlag
};

class HelperThread {
 public:
  HelperThread();
  ~HelperThread();  // waits for a running task, then ends the thread
  HelperThread(const HelperThread&) = delete;
  HelperThread& operator=(const HelperThread&) = delete;

  // Starts `task()` on the helper; `task` must stay alive until Wait returns.
  // At most one task at a time: every Start is followed by a Wait.
  template <typename Task>
  void Start(Task& task) {
    Post(&task, [](void* t) { (*static_cast<Task*>(t))(); });
  }
  HelperRecord Wait();

 private:
  void Post(void* task, void (*run)(void*));
  void Loop();

  // Tasks posted and tasks finished; each handover publishes the fields
  // below it (release, then acquire on the other side).
  std::atomic<std::uint32_t> posted_{0};
  std::atomic<std::uint32_t> finished_{0};
  bool stop_ = false;
  void* task_ = nullptr;
  void (*run_)(void*) = nullptr;
  HelperRecord record_;
  std::thread thread_;  // last: started once everything above is ready
};

}  // namespace qx
