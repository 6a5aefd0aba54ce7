#pragma once
// Numbers typed by the user, wherever they are typed (pair editing, scaling
// constants, the viewer's pages), read by one rule and by the "C" rules
// whatever the locale: a point, never a comma.

#include <optional>
#include <string_view>

namespace qx {

// Leading blanks are skipped; the rest must be one complete decimal number:
// an optional sign, digits with an optional point and fraction (a point
// needs a digit on one side), and an optional exponent "E" or "e" with an
// optional sign and digits whose value lies strictly between -4999 and
// 4999. nullopt for anything else (the empty text included), and for a
// number beyond the extended range.
std::optional<long double> ParseUserReal(std::string_view text);

}  // namespace qx
