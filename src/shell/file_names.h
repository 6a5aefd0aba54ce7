#pragma once
// Choosing the spelling of a file the shell is about to write, on a system
// whose file names tell upper from lower case: an existing file that
// differs only in case is used or asked about, never silently doubled.

#include <string>

namespace shell {

// `base` + `extension`, or the existing file of that name whose extension
// is spelt in another case (run1.out for RUN1 and ".OUT").
std::string SpellingOf(const std::string& base, const std::string& extension);

// True when `name` may be created: it exists already, no file beside it
// differs from it only in case, or the user agreed to a second one when
// asked. False when the user declined.
bool ConfirmNewSpelling(const std::string& name);

}  // namespace shell
