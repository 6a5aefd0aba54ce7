#pragma once
// The texts of data pairs in the shell: the data window's lines, the texts
// a pair dialog shows for editing, the lines of the text copy, and the
// reading of numbers typed by the user.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/data_pair.h"

namespace shell {

// Line `index` (0-based) of the data window: the pair number right-aligned
// in at least 5 characters, ")  ", then x and y each in the 18-digit
// scientific form right-aligned in 30 characters, two blanks between.
std::string PairLine(std::int64_t index, const qx::DataPair& pair);

// A value as the pair dialogs show it for editing: the 15-digit scientific
// form, 23 characters.
std::string EditText(long double value);

// One line of the text copy: x and y in the 15-digit scientific form, a
// blank between, ended by CR LF (49 bytes).
std::string TextCopyLine(const qx::DataPair& pair);

}  // namespace shell
