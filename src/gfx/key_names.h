#pragma once
// Key names for scripts and messages, and the reader of key scripts.
//
// Names: a printable ASCII character stands for itself ("z", "Z", "[",
// "{", "/", "?"); Esc, Enter, Tab, BS, Space, Ins, Del, Home, End, PgUp,
// PgDn, Up, Down, Left, Right, F1..F12; with the prefixes "S-" (Shift),
// "C-" (Ctrl) and "A-" (Alt), e.g. S-Tab, C-Left, C-PgUp, A-F1, A-x, C-a.
// Longer spellings are accepted too (Escape, Return, Backspace, Insert,
// Delete, PageUp, PageDown, Shift-, Ctrl-, Alt-, M-), and names other than
// single characters ignore case. "0x3B00" is any code in hexadecimal.
//
// Scripts: key names separated by white space; "..." types each character
// of the quoted text, blanks included (\" and \\ inside; a lone " with no
// other " after it on its line is the double-quote key); "//" starts a
// comment that runs to the end of the line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "gfx/keys.h"

namespace gfx {

std::optional<KeyCode> ParseKeyName(std::string_view name);

// The canonical name of a code ("F1", "C-Left", "z", "A-x"), or "0x...."
// for codes without one.
std::string KeyName(KeyCode code);

// The keys of a script. An unknown name or an unterminated quote is a
// failure "<source>:<line>:<column>: <reason>".
base::Result<std::vector<KeyCode>> ParseKeyScript(std::string_view text, const std::string& source);

}  // namespace gfx
