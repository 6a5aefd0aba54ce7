#pragma once
// The names of the fits as the screens show them: entries 1..28 are the
// fits (fit/fit_table.h); 29 and 30 are the labels of the two ranking
// measures; entry 0 is empty. Texts are code page 437 bytes, shown as stored
// ("Hyberbolic" and fit 13's equation text are what users have always seen).

#include <string_view>

#include "fit/fit_id.h"

namespace qx {

inline constexpr int kCorrelationLabel = 29;
inline constexpr int kStdErrorLabel = 30;
inline constexpr int kCatalogEntries = 31;

// Name and equation of catalog entry `index` (0..30); empty outside that range.
std::string_view FitName(int index);
std::string_view FitEquation(int index);
inline std::string_view FitName(FitId fit) { return FitName(Number(fit)); }
inline std::string_view FitEquation(FitId fit) { return FitEquation(Number(fit)); }

// How many of A, B, C the fitting run fills for a fit: 2 or 3; fit 8 uses
// B only (its A is kept but is not part of the curve) and fit 9 is the
// user-ordered polynomial, both reported as 0 here.
int FixedCoefficientCount(FitId fit);

}  // namespace qx
