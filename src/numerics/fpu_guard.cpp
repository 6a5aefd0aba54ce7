#include "numerics/fpu_guard.h"

#include <cfenv>

// Kept out of line in its own file: a call the optimiser cannot see into is
// the barrier that keeps the flag accesses in program order with the memory
// operations around them.

namespace qx {
namespace {

constexpr int kRecordedExceptions = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW;

}  // namespace

bool TakeFpuError() {
  // Only this thread computes, and the flags are set by the instructions of
  // this thread only, so nothing can slip in between the test and the clear.
  const bool raised = std::fetestexcept(kRecordedExceptions) != 0;
  if (raised) std::feclearexcept(kRecordedExceptions);
  return raised;
}

void ResetFpu() { std::feclearexcept(kRecordedExceptions); }

int PendingFpuExceptions() { return std::fetestexcept(kRecordedExceptions); }

void RaiseFpuExceptions(int exceptions) {
  // Exceptions are masked, so raising one only sets its sticky flag.
  if ((exceptions & kRecordedExceptions) != 0) std::feraiseexcept(exceptions & kRecordedExceptions);
}

void SetFpuExceptions(int exceptions) {
  std::feclearexcept(kRecordedExceptions);
  RaiseFpuExceptions(exceptions);
}

}  // namespace qx
