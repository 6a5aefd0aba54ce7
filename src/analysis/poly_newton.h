#pragma once
// The polynomial (fit 9) through every data pair, by Newton's divided
// differences, stored in monomial form in PolyCoef.
//
// The difference table stops at the first order whose entries are
// practically constant, so data on a lower-degree polynomial give that lower
// degree. The fit also sets fit 9's statistics from the pairs.

#include <array>
#include <string>

#include "fit/fit_session.h"

namespace qx {

enum class NewtonOutcome {
  kFitted,        // PolyCoef and fit 9's statistics replaced
  kRepeatedX,     // two pairs share an x value exactly; nothing changed
  kPairCountOff,  // the file holds no pairs or more than the table's 25; nothing changed
};

// The message for kRepeatedX, to be shown as an error.
inline constexpr const char* kRepeatedXMessage = "Divided Difference cannot have repeated x values";

// The divided-difference table holds at most this many pairs.
inline constexpr int kNewtonMaxPairs = 25;

// Fits the pairs of `data_file`. On kFitted, `coefficients` (the number the
// user asked for) is replaced by the number kept: the index of the highest
// non-zero monomial coefficient, or 1 (the zero polynomial) when every
// coefficient is 0. Fit 9's SumSqErr, Correlation (not limited to 1) and
// MaxError (the largest positive residual y − y', 0 when none is positive)
// are set, StdError only when there are more than 2 pairs. Throws
// DataFileError when the file cannot be read; nothing is changed then.
NewtonOutcome PolyFitNewton(FitSession& session, const std::string& data_file, int& coefficients);

// w := w · (x − a) for a polynomial of 20 terms in ascending powers; the
// x^20 term falls off the end.
void MulByLinear(std::array<long double, 20>& w, long double a);

}  // namespace qx
