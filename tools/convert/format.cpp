/*
 * Turns a format string of blank-separated NAME=VALUE settings into a Format, and reads that
 * string from a one-line file. ReadFormatFile reads a few kilobytes at most, checks the line's
 * shape (one line, length, no control characters) and passes it to ParseFormat. ParseFormat splits
 * the string on blanks, rejects duplicate and unknown names, and fills the Format's fields through
 * one small helper per setting. Once all settings are read, a decimal comma that clashes with
 * comma separators is an error if sep= was given; otherwise comma is dropped from the default
 * separators.
 */
#include "format.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "base/ascii.h"
#include "sys/safe_files.h"

namespace convert {

namespace {

std::string Lower(std::string_view s) { return base::LowerAscii(s); }

// Keeps empty pieces: "a++b" split on '+' gives "a", "", "b", and an empty input gives one empty
// piece. ParseFormat skips the empty items that runs of blanks make, while ParseSeparators rejects
// an empty word because it matches no name.
std::vector<std::string_view> SplitOn(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = s.find(sep, start);
    parts.push_back(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

bool ParseCount(std::string_view value, long long max, long long& out) {
  // The ten-digit cap keeps n below 10^10, so the sum cannot overflow long long before the max
  // check; leading zeros count toward the ten.
  if (value.empty() || value.size() > 10) return false;
  long long n = 0;
  for (const char c : value) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  if (n > max) return false;
  out = n;
  return true;
}

bool ParseColumn(std::string_view value, int min, int& out) {
  long long n = 0;
  // Callers pass min 0 for x, where 0 means the line count, and min 1 for y.
  if (!ParseCount(value, kMaxColumn, n) || n < min) return false;
  out = static_cast<int>(n);
  return true;
}

bool ParseSeparators(std::string_view value, Format& f) {
  // All four are cleared first, so the list replaces the defaults instead of adding to them:
  // "sep=tab" leaves tab alone.
  f.blank_separates = f.tab_separates = f.comma_separates = f.semicolon_separates = false;
  for (const std::string_view word : SplitOn(value, '+')) {
    const std::string w = Lower(word);
    if (w == "blank") f.blank_separates = true;
    else if (w == "tab") f.tab_separates = true;
    else if (w == "comma") f.comma_separates = true;
    else if (w == "semicolon") f.semicolon_separates = true;
    else return false;
  }
  return true;
}

// An empty value passes, which is how "comment=" turns comment lines off.
bool ValidCommentChars(std::string_view value) {
  for (const char c : value)
    if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == ',' || c == '"') return false;
  return true;
}

}  // namespace

base::Result<Format> ParseFormat(std::string_view text) {
  Format f;
  std::string error;
  bool sep_given = false;
  std::vector<std::string> seen;
  for (const std::string_view item : SplitOn(text, ' ')) {
    if (item.empty()) continue;
    const std::size_t eq = item.find('=');
    // When there is no '=', substr(0, npos) is the whole item, and the check below rejects it.
    const std::string name = Lower(item.substr(0, eq));
    if (eq == std::string_view::npos) return base::Error("setting \"" + std::string(item) + "\" has no '=' and value");
    for (const std::string& s : seen)
      if (s == name) return base::Error("setting \"" + name + "\" is given twice");
    seen.push_back(name);
    const std::string_view value = item.substr(eq + 1);
    const std::string shown = "\"" + std::string(item) + "\"";
    bool ok = true;
    if (name == "x" || name == "y") f.columns_named = true;
    if (name == "x") {
      ok = ParseColumn(value, 0, f.x_column);
      if (!ok) error = shown + ": x is a column number from 1 to 999, or 0 for the line count";
    } else if (name == "y") {
      ok = ParseColumn(value, 1, f.y_column);
      if (!ok) error = shown + ": y is a column number from 1 to 999";
    } else if (name == "sep") {
      ok = ParseSeparators(value, f);
      sep_given = true;
      if (!ok) error = shown + ": separators are blank, tab, comma and semicolon, joined by '+'";
    } else if (name == "skip") {
      ok = ParseCount(value, 999999999, f.skip_lines);
      if (!ok) error = shown + ": skip is a number of lines from 0 to 999999999";
    } else if (name == "comment") {
      ok = ValidCommentChars(value);
      // The value is stored even when invalid; the failure return below discards f.
      f.comment_chars = std::string(value);
      if (!ok) error = shown + ": a comment character cannot be a digit, sign, point, comma or quote";
    } else if (name == "decimal") {
      const std::string w = Lower(value);
      ok = w == "point" || w == "comma";
      // Any word but "comma" gives '.', and a word that is neither fails through ok.
      f.decimal_mark = w == "comma" ? ',' : '.';
      if (!ok) error = shown + ": the decimal mark is point or comma";
    } else {
      ok = false;
      error = "unknown setting \"" + std::string(item) + "\" (known: x, y, sep, skip, comment, decimal)";
    }
    if (!ok) return base::Error(error);
  }
  // For example, "decimal=comma" alone keeps the other three default separators, while
  // "decimal=comma sep=comma+blank" is an error.
  if (f.decimal_mark == ',' && f.comma_separates) {
    if (sep_given) return base::Error("a comma cannot be both the decimal mark and a separator");
    f.comma_separates = false;
  }
  return f;
}

base::Result<Format> ReadFormatFile(const std::string& path) {
  const base::Result<base::UniqueFd> opened = sys::OpenRegularFile(path, O_RDONLY);
  if (!opened) return base::Error("cannot open the format file " + opened.error(), opened.error_code());
  const int fd = opened->get();
  // Far more than a valid format file holds, enough to say it is too long.
  constexpr std::size_t kReadLimit = 4096;
  std::string content;
  char buf[512];
  ssize_t n = 0;
  // Reading stops once content reaches kReadLimit, so a longer file is cut short and then fails
  // the one-line or length check; EINTR retries, and 0 is the end of the file.
  while (content.size() < kReadLimit && (n = ::read(fd, buf, sizeof buf)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    content.append(buf, static_cast<std::size_t>(n));
  }
  // errno matters only when n < 0, which is checked next.
  const int read_errno = errno;
  if (n < 0) return base::Error("cannot read the format file " + path + ": " + std::strerror(read_errno), read_errno);
  std::string line = content;
  const std::size_t lf = content.find('\n');
  if (lf != std::string::npos) {
    line = content.substr(0, lf);
    // Only the single line's own LF may end the content; anything after it, even a blank second
    // line, is refused.
    if (lf + 1 != content.size()) return base::Error("the format file " + path + " holds more than one line");
  }
  // Drops the CR of a CR LF ending before the length and control-character checks, which would
  // otherwise count it.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > kMaxFormatLength)
    return base::Error("the format string is " + std::to_string(line.size()) +
                       " characters long; at most 75 are allowed");
  for (const char c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      return base::Error("the format string holds a control character");
  base::Result<Format> parsed = ParseFormat(line);
  if (!parsed) return base::Error("format string \"" + line + "\": " + parsed.error());
  return parsed;
}

}  // namespace convert
