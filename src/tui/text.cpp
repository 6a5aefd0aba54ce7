/*
 * ParseHotText walks the code points, and each '~' toggles whether the following characters are
 * hot.
 */
#include "tui/text.h"

namespace tui {

int CellWidth(std::string_view s) { return static_cast<int>(FromUtf8(s).size()); }

HotText ParseHotText(std::string_view tilde_text) {
  HotText h;
  bool hot = false;
  for (char32_t c : FromUtf8(tilde_text)) {
    if (c == U'~') {
      hot = !hot;
      continue;
    }
    h.text.push_back(c);
    h.hot_mask.push_back(hot ? U'1' : U'0');
    // Only the first hot character sets hot_key. Example: "~O~K" gives text "OK", mask "10" and
    // key 'o'.
    if (hot && h.hot_key == 0) h.hot_key = ToLowerAscii(c);
  }
  return h;
}

int HotTextWidth(std::string_view tilde_text) {
  return static_cast<int>(ParseHotText(tilde_text).text.size());
}

}  // namespace tui
