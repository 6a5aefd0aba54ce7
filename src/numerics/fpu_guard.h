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

// Forces `value` to be computed (and its exceptions raised) before any code
// that follows, in particular before a TakeFpuError call.
inline void FpuSettle(const long double& value) {
  asm volatile("" : : "m"(value) : "memory");
}

}  // namespace qx
