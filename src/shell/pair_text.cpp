/*
 * Builds the shell's pair texts with qx::RealToText. Text-copy lines reuse EditText, so a copy
 * shows the same digits as the edit dialogs.
 */
#include "shell/pair_text.h"

#include <cstdio>

#include "numerics/number_text.h"

namespace shell {

std::string PairLine(std::int64_t index, const qx::DataPair& pair) {
  char number[32];
  // Index 0 is shown as pair 1; %5lld pads to five characters and widens for larger numbers.
  std::snprintf(number, sizeof number, "%5lld", static_cast<long long>(index + 1));
  return std::string(number) + ")  " + qx::RealToText(pair.x, 30, -1) + "  " + qx::RealToText(pair.y, 30, -1);
}

std::string EditText(long double value) { return qx::RealToText(value, 23, -1); }

std::string TextCopyLine(const qx::DataPair& pair) {
  return EditText(pair.x) + " " + EditText(pair.y) + "\r\n";
}


}  // namespace shell
