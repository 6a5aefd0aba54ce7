/*
 * Decodes, encodes and checks UTF-8. DecodeUtf8 loops over DecodeUtf8At, and both EncodeUtf8
 * overloads go through AppendUtf8. IsValidUtf8 applies stricter rules than the decoder: it rejects
 * overlong forms, surrogates and lead bytes above 0xF4, all of which DecodeUtf8At decodes without
 * complaint.
 */
#include "base/utf8.h"

namespace base {

char32_t DecodeUtf8At(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  // The length comes from the lead byte's high bits. For example, 0xE2 >> 4 == 14 gives 3. A
  // continuation byte (10xxxxxx) or a byte from 0xF8 to 0xFF gives 0 and becomes U+FFFD.
  const std::size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return U'\uFFFD';
  }
  // The mask keeps the lead byte's payload bits: for len 3, 0x7F >> 3 is 0x0F.
  char32_t c = len == 1 ? b : b & (0x7F >> len);
  for (std::size_t k = 1; k < len; ++k) {
    const auto cb = static_cast<unsigned char>(s[i + k]);
    // Only the lead byte is skipped, so the next call reads the offending byte as the start of its
    // own sequence.
    if ((cb >> 6) != 2) {
      ++i;
      return U'\uFFFD';
    }
    c = (c << 6) | (cb & 0x3F);
  }
  i += len;
  return c;
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) out.push_back(DecodeUtf8At(s, i));
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x110000) {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out += "\xEF\xBF\xBD";
  }
}

std::string EncodeUtf8(char32_t c) {
  std::string out;
  AppendUtf8(out, c);
  return out;
}

std::string EncodeUtf8(std::u32string_view s) {
  std::string out;
  for (const char32_t c : s) AppendUtf8(out, c);
  return out;
}

bool IsValidUtf8(std::string_view s) {
  const std::size_t n = s.size();
  for (std::size_t i = 0; i < n;) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t extra = 0;
    // The tighter second-byte ranges reject overlong E0 and F0 sequences, surrogates after ED, and
    // values past U+10FFFF after F4.
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    if (b < 0x80) extra = 0;
    else if (b >= 0xC2 && b <= 0xDF) extra = 1;
    else if (b >= 0xE0 && b <= 0xEF) extra = 2, lo = b == 0xE0 ? 0xA0 : 0x80, hi = b == 0xED ? 0x9F : 0xBF;
    else if (b >= 0xF0 && b <= 0xF4) extra = 3, lo = b == 0xF0 ? 0x90 : 0x80, hi = b == 0xF4 ? 0x8F : 0xBF;
    else return false;
    // Rejects a sequence that runs past the end. For "\xE2\x82": i 0 + extra 2 >= n 2, so the
    // result is false.
    if (i + extra >= n && extra > 0) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if (k == 1 ? (c < lo || c > hi) : (c & 0xC0) != 0x80) return false;
    }
    i += extra + 1;
  }
  return true;
}

}  // namespace base
