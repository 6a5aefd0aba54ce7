#pragma once
// The floating-point exception record.
//
// Computations never trap: an invalid operation, a division by zero, an
// overflow or an underflow leaves its sticky flag in the floating-point
// environment (x87 status word and SSE MXCSR alike), and readers test and
// clear the record at the points where a result is about to be used.
// Inexact results and denormal operands are not recorded.
//
// Contract for readers: the computation whose exceptions are to be seen must
// be complete before TakeFpuError runs. The compiler gives no such promise
// for values that live only in registers (g++ ignores FENV_ACCESS), so either
// pass the result through memory that the reader can see (a global, a
// member, a non-inline call that returns it) or settle it with FpuSettle.

namespace qx {

// Returns whether any recorded exception is pending and clears the record,
// in one call.
bool TakeFpuError();

// Clears the record; used at the start of a fitting run.
void ResetFpu();

// The record belongs to the thread that computes. Work done on another thread
// hands its record over with these: the pending exceptions as a set of
// FE_* bits (recorded kinds only), adding such a set to this thread's record,
// and replacing this thread's record with exactly such a set.
int PendingFpuExceptions();
void RaiseFpuExceptions(int exceptions);
void SetFpuExceptions(int exceptions);

// Forces `value` to be computed (and its exceptions raised) before any code
// that follows, in particular before a TakeFpuError call.
inline void FpuSettle(const long double& value) {
  asm volatile("" : : "m"(value) : "memory");
}

}  // namespace qx
