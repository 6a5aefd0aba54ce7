#pragma once
// UTF-8, the encoding of every text the program shows or writes.
//
// Decoding never fails: a byte that does not start a well-formed sequence
// gives U+FFFD and decoding goes on at the next byte.

#include <cstddef>
#include <string>
#include <string_view>

namespace base {

// The code point that starts at s[i]; `i` moves past it (by one byte for a
// malformed one). `i` must be below s.size().
char32_t DecodeUtf8At(std::string_view s, std::size_t& i);
std::u32string DecodeUtf8(std::string_view s);

// Appends `c`; a value beyond U+10FFFF is written as U+FFFD.
void AppendUtf8(std::string& out, char32_t c);
std::string EncodeUtf8(char32_t c);
std::string EncodeUtf8(std::u32string_view s);

// The whole of `s` is well-formed UTF-8: no overlong forms, surrogates or
// values beyond U+10FFFF.
bool IsValidUtf8(std::string_view s);

}  // namespace base
