/*
 * Converts between key names and KeyCodes and reads key scripts into KeyCode lists. ParseKeyName
 * strips modifier prefixes into KeyMods, turns long spellings into short ones, and resolves the
 * rest through Modified, which asks the PC keyboard rules. KeyName goes the other way by trying
 * the same tables in a fixed order and falls back to hexadecimal. ParseKeyScript scans text for
 * words, quoted text and comments, and passes each word to ParseKeyName.
 */
#include "gfx/key_names.h"

#include "base/ascii.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "gfx/pc_keyboard.h"

namespace gfx {
namespace {

struct BaseKey {
  const char* name;
  std::uint8_t scan;
};

// Named keys without a typed character; KeyName returns the first entry whose code matches.
constexpr BaseKey kBaseKeys[] = {
    {"Esc", scan::Esc},   {"Enter", scan::Enter}, {"Tab", scan::Tab},     {"BS", scan::Backspace},
    {"Ins", scan::Ins},   {"Del", scan::Del},     {"Home", scan::Home},   {"End", scan::End},
    {"PgUp", scan::PgUp}, {"PgDn", scan::PgDn},   {"Up", scan::Up},       {"Down", scan::Down},
    {"Left", scan::Left}, {"Right", scan::Right}, {"F11", scan::F11},     {"F12", scan::F12},
    {"F1", 0x3B},         {"F2", 0x3C},           {"F3", 0x3D},           {"F4", 0x3E},
    {"F5", 0x3F},         {"F6", 0x40},           {"F7", 0x41},           {"F8", 0x42},
    {"F9", 0x43},         {"F10", 0x44},
};

struct Alias {
  const char* from;
  const char* to;
};
// Applied only to the whole remainder left after the prefixes, and only when it is longer than one
// character; "space" becomes the one-character name " ".
constexpr Alias kAliases[] = {{"escape", "esc"},  {"return", "enter"},  {"backspace", "bs"},
                              {"insert", "ins"},  {"delete", "del"},    {"pageup", "pgup"},
                              {"pagedown", "pgdn"}, {"space", " "}};
// Long prefixes are rewritten to the short ones that the loop in ParseKeyName strips; "m-" is Alt.
constexpr Alias kPrefixes[] = {{"shift-", "s-"}, {"ctrl-", "c-"}, {"alt-", "a-"}, {"m-", "a-"}};

std::string Lower(std::string_view s) { return base::LowerAscii(s); }

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// A single character without Ctrl or Alt gets the US Shift applied and becomes its CharKey, e.g.
// "S-a" gives 'A' and 0x1E41. With Ctrl or Alt it is lowered first, so "C-A" equals "C-a". Longer
// names match kBaseKeys ignoring case and pass no character.
std::optional<KeyCode> Modified(std::string_view base, KeyMods mods) {
  if (base.size() == 1) {
    const char c = base[0];
    if (!mods.ctrl && !mods.alt) {
      const char typed = mods.shift ? UsShifted(c, true) : c;
      return UsScanOf(typed) ? std::optional<KeyCode>(CharKey(typed)) : std::nullopt;
    }
    const char lower = static_cast<char>(base::ToLowerAscii(static_cast<unsigned char>(c)));
    const std::uint8_t s = UsScanOf(lower);
    if (!s) return std::nullopt;
    return ModifiedKeyCode(s, lower, mods);
  }
  const std::string lower = Lower(base);
  for (const BaseKey& k : kBaseKeys)
    if (Lower(k.name) == lower) return ModifiedKeyCode(k.scan, 0, mods);
  return std::nullopt;
}

}  // namespace

std::optional<KeyCode> ParseKeyName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  // Case is kept, so "Z" gives the code of shifted z; a blank or a character no key types is
  // rejected here.
  if (name.size() == 1) {
    const char c = name[0];
    if (c > ' ' && c < 127 && UsScanOf(c)) return CharKey(c);
    return std::nullopt;
  }
  // The hex digits must fill the rest of the name and fit 16 bits; "0x3B00" gives 0x3B00, while
  // "0x" alone falls through to the name tables and matches nothing.
  if (StartsWith(Lower(name), "0x") && name.size() > 2) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(name.data() + 2, name.data() + name.size(), value, 16);
    if (ec != std::errc() || end != name.data() + name.size() || value > 0xFFFF) return std::nullopt;
    return static_cast<KeyCode>(value);
  }
  std::string rest(name);
  KeyMods mods;
  // Each pass rewrites long prefixes and strips one short one, until a pass does neither;
  // "Ctrl-Shift-Left" ends as "Left" with ctrl and shift set. The length checks keep a prefix with
  // nothing after it, so "S--" is Shift with "-", but "alt-" stays a name.
  for (;;) {
    const std::string lower = Lower(rest);
    bool found = false;
    for (const Alias& p : kPrefixes)
      if (StartsWith(lower, p.from) && rest.size() > std::string_view(p.from).size()) {
        rest = std::string(p.to) + rest.substr(std::string_view(p.from).size());
        found = true;
      }
    const std::string now = Lower(rest);
    if (rest.size() > 2 && now[1] == '-' && (now[0] == 's' || now[0] == 'c' || now[0] == 'a')) {
      (now[0] == 's' ? mods.shift : now[0] == 'c' ? mods.ctrl : mods.alt) = true;
      rest = rest.substr(2);
      continue;
    }
    if (!found) break;
  }
  if (rest.size() > 1) {
    const std::string lower = Lower(rest);
    for (const Alias& a : kAliases)
      if (lower == a.from) rest = a.to;
  }
  return Modified(rest, mods);
}

std::string KeyName(KeyCode code) {
  static const char* const kPrefix[] = {"", "S-", "C-", "A-"};
  for (const BaseKey& k : kBaseKeys)
    for (int m = 0; m < 4; ++m) {
      // The four passes try no modifier, then Shift, Ctrl and Alt alone; a nullopt from
      // ModifiedKeyCode never equals a code.
      const KeyMods mods{m == 1, m == 2, m == 3};
      if (ModifiedKeyCode(k.scan, 0, mods) == code) return std::string(kPrefix[m]) + k.name;
    }
  const char c = static_cast<char>(CharOf(code));
  // Space is tested before the printable range, which starts above the blank.
  if (code == keys::Space) return "Space";
  // The scan byte must be the one the US key gives, so a code pairing a character with another
  // scan byte is not named by that character.
  if (c > ' ' && c < 127 && CharKey(c) == code) return std::string(1, c);
  static const std::string kModifiable = "abcdefghijklmnopqrstuvwxyz0123456789-=";
  // Ctrl and Alt combinations of character keys, e.g. 0x2D00 gives "A-x"; Shift combinations were
  // already named by the shifted character.
  for (char letter : kModifiable)
    for (int m = 2; m < 4; ++m) {
      const KeyMods mods{false, m == 2, m == 3};
      if (ModifiedKeyCode(UsScanOf(letter), letter, mods) == code) return std::string(kPrefix[m]) + letter;
    }
  static const char kHex[] = "0123456789ABCDEF";
  std::string hex = "0x";
  // Always four digits, high nibble first: 0x0005 gives "0x0005".
  for (int shift = 12; shift >= 0; shift -= 4) hex.push_back(kHex[(code >> shift) & 0xF]);
  return hex;
}

namespace {

// A '"' standing alone with no other '"' after it on its line names the
// double-quote key; every other '"' that starts a word opens quoted text,
// which may begin, hold and end with blanks.
bool IsLoneQuoteKey(std::string_view text, std::size_t at) {
  const std::size_t next = at + 1;
  if (next < text.size() && !std::isspace(static_cast<unsigned char>(text[next]))) return false;
  const std::size_t eol = text.find('\n', next);
  return text.substr(next, eol == std::string_view::npos ? std::string_view::npos : eol - next).find('"') ==
         std::string_view::npos;
}

}  // namespace

base::Result<std::vector<KeyCode>> ParseKeyScript(std::string_view text, const std::string& source) {
  std::vector<KeyCode> out;
  // line_start is the index just after the last newline, so the reported column is 1-based.
  int line = 1;
  std::size_t line_start = 0, i = 0;
  auto fail = [&](std::size_t at, const std::string& why) {
    return base::Error(source + ":" + std::to_string(line) + ":" + std::to_string(at - line_start + 1) + ": " + why);
  };
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      line_start = ++i;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (text.substr(i, 2) == "//") {
      while (i < text.size() && text[i] != '\n') ++i;
      continue;
    }
    // Quoted text must close on its own line; a backslash escapes only '"' and '\', and any other
    // backslash is typed as itself.
    if (c == '"' && !IsLoneQuoteKey(text, i)) {
      const std::size_t open = i++;
      bool closed = false;
      while (i < text.size() && text[i] != '\n') {
        char ch = text[i++];
        if (ch == '"') {
          closed = true;
          break;
        }
        if (ch == '\\' && i < text.size() && (text[i] == '"' || text[i] == '\\')) ch = text[i++];
        // For example a tab inside quotes is rejected, since no key types it.
        if (!UsScanOf(ch)) return fail(i - 1, "character that no key types inside quotes");
        out.push_back(CharKey(ch));
      }
      // The error points at the opening quote.
      if (!closed) return fail(open, "quoted text without its closing \"");
      continue;
    }
    const std::size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const std::string_view token = text.substr(start, i - start);
    const std::optional<KeyCode> code = ParseKeyName(token);
    if (!code) return fail(start, "unknown key name '" + std::string(token) + "'");
    out.push_back(*code);
  }
  return out;
}

}  // namespace gfx
