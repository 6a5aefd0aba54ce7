#pragma once
// The fixed vocabulary of fits: number, display name and equation text.
//
// Entries 1..28 are the fits; 29 and 30 are the labels of the two ranking
// measures; entry 0 is empty. Texts are code page 437 bytes, shown as stored
// ("Hyberbolic" and fit 13's equation text are what users have always seen).

#include <string_view>

namespace qx {

using FitId = int;

inline constexpr FitId kFirstFit = 1;
inline constexpr FitId kLastFit = 28;
inline constexpr FitId kPolynomialFit = 9;
inline constexpr FitId kCorrelationLabel = 29;
inline constexpr FitId kStdErrorLabel = 30;
inline constexpr int kCatalogEntries = 31;

// Name and equation of catalog entry `index` (0..30); empty outside that range.
std::string_view FitName(int index);
std::string_view FitEquation(int index);

// How many of A, B, C the fitting run fills for a fit: 2 or 3; fit 8 uses
// B only (its A is kept but is not part of the curve) and fit 9 is the
// user-ordered polynomial, both reported as 0 here.
int FixedCoefficientCount(FitId fit);

}  // namespace qx
