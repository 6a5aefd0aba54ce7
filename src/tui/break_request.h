// The break request (Ctrl-C): set asynchronously, polled by long computations.
//
// The terminal back end sets it from the SIGINT handler (Ctrl-C typed while a
// computation keeps the event loop from running) and the Application sets it
// when a Ctrl-C key event reaches it. Nothing in the framework clears it: the
// computation that polls it takes it with TakeBreakRequest(), which reads and
// clears the flag in one indivisible step. A request made while no computation
// runs stays pending until the next one takes it.
#pragma once

namespace tui {

// Safe to call from a signal handler.
void RequestBreak() noexcept;
// Reads and clears the request in one step.
bool TakeBreakRequest() noexcept;
// Reads without clearing.
bool BreakRequestPending() noexcept;

}  // namespace tui
