#pragma once
// Reading numbers the same way in every locale. The program writes and
// reads numbers with a decimal point, and a user's LC_NUMERIC (a decimal
// comma) must change neither.

namespace base {

// strtold as in the C locale, whatever the process's locale: the longest
// prefix of `text` that is a number, `*end` (when not null) just past it.
// The callers check their own grammar first (strtold also takes hex, "inf"
// and "nan"). std::from_chars is no help for long double: libstdc++ 12 goes
// through strtold itself, and takes no leading '+'.
long double CStrtold(const char* text, char** end);

}  // namespace base
