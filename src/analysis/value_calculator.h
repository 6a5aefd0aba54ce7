#pragma once
// The value calculator (viewer key V): y' of the fit on view for x values
// the user types, with the undefined cases recognised around Evaluate. Uses
// the coefficients the viewer loaded into CurrentFit.

#include <optional>
#include <string_view>
#include <vector>

#include "fit/fit_catalog.h"
#include "analysis/text_page.h"
#include "fit/fit_session.h"

namespace qx {

// Fits whose formula takes ln x or a power of x: x ≤ 0 is rejected without
// evaluating.
bool IsDomainChecked(FitId fit);

// What the viewer's pole finder reported for the fit: count 0 when it found
// no poles, else 1 or 2 with their positions.
struct PoleSet {
  int count = 0;
  long double pole1 = 0;
  long double pole2 = 0;
};

// The longest line the user may type.
inline constexpr int kValueInputLength = 255;

// Yellow on blue, cursor shown, frame (1,1)-(79,24): the fit name at
// (34, 1), the equation at (9, 6) and the prompt "ENTER X VALUE : " at
// (9, 9); the input is read right after the prompt (column 25, row 9).
TextPage ValueCalculatorPage(FitId fit);
inline constexpr int kValueInputColumn = 25;
inline constexpr int kValueInputRow = 9;

// An empty line ends the calculator.
bool EndsCalculator(std::string_view line);

// The x of a typed line: the number it holds, or 0 when it holds none.
long double ValueInputX(std::string_view line);

// y' at x, or nullopt when it is undefined: x ≤ 0 for a domain-checked fit
// (not evaluated), x exactly at a pole, or a floating-point exception
// recorded by the evaluation itself (the record is cleared before and after).
std::optional<long double> CalculateValue(const FitSession& session, FitId fit, long double x, const PoleSet& poles);

// The result lines under the prompt (rows 10 and 11): y' in 18-decimal
// fixed form and in 18-digit scientific form, each right-aligned in 28
// after "     Y = "; or the undefined message on row 11.
std::vector<PlacedText> ValueResultLines(const std::optional<long double>& y);
inline constexpr const char* kUndefinedValueLine = "     Y =  Infinite Or Undefined Result";

}  // namespace qx
