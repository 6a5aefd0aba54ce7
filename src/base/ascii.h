#pragma once
// Letter case of ASCII only, whatever the locale: names, options and key
// words the program matches are ASCII, and bytes above 127 stay as they are.

#include <string>
#include <string_view>

namespace base {

// The lower-case form of an ASCII letter; any other character unchanged.
constexpr char32_t ToLowerAscii(char32_t c) { return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c; }

std::string LowerAscii(std::string_view s);
std::string UpperAscii(std::string_view s);

}  // namespace base
