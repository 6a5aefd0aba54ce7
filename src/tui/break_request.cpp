/*
 * Keeps the break request in one atomic flag: requesting stores true, taking exchanges it for
 * false and returns the previous value.
 */
#include "tui/break_request.h"

#include <atomic>

namespace tui {

namespace {
std::atomic<bool> g_break{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the break flag must be usable from a signal handler");
}  // namespace

void RequestBreak() noexcept { g_break.store(true); }
bool TakeBreakRequest() noexcept { return g_break.exchange(false); }
bool BreakRequestPending() noexcept { return g_break.load(); }

}  // namespace tui
