#pragma once
// How many threads the fitting runs of this process use, from the
// environment variable QX515_THREADS: a whole number of 1 or more (a run
// uses at most 2, so larger numbers mean 2). Unset or empty, a run uses 2
// where the process may run on two cores or more, else 1.

#include <optional>

namespace qx {

// `value` is the variable's text (nullptr when unset); `cores` the number of
// cores the process may run on. Gives nullopt for text that is not such a
// number.
std::optional<int> FitThreadsSetting(const char* value, unsigned cores);

// The cores this process may run on (its affinity), at least 1.
unsigned UsableCores();

}  // namespace qx
