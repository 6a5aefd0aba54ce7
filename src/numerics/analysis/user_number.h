#pragma once
// Numbers typed by the user in the viewer's text pages, read by the "C"
// rules whatever the locale: a point, never a comma.

#include <optional>
#include <string_view>

namespace qx {

// Leading blanks are skipped; the rest must be one complete decimal number:
// an optional sign, digits with an optional point and fraction (a point
// needs a digit on one side), and an optional exponent "E" or "e" with an
// optional sign and digits. nullopt for anything else, and for a number
// beyond the extended range.
std::optional<long double> ParseUserReal(std::string_view text);

}  // namespace qx
