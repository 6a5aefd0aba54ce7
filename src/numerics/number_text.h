#pragma once
// Number texts: the only way the program turns a real into text.
//
// RealToText has two forms, right-aligned in a field of w characters (never
// cut; at most 255 characters):
//   fixed (d ≥ 0):      [-]integer digits[.d decimals], d limited to 18;
//                       magnitudes of 1E36 and more switch to the
//                       18-digit scientific form.
//   scientific (d < 0): sign column (blank or '-'), one digit, '.', further
//                       digits, 'E', exponent sign and four exponent digits;
//                       w − 8 significant digits, at least 2, at most 18
//                       (w = 23 gives 15 digits in exactly 23 characters).
// The value is first taken to 18 significant digits (the correctly rounded
// decimal form of the exact binary value); the digits shown are then rounded
// half-up on that digit string, and positions beyond the 18th digit print
// as 0. NaN prints as NAN and infinities as INF or -INF. Zero, negative zero
// and denormals print as zero, with no minus sign.

#include <string>

namespace qx {

std::string RealToText(long double v, int w, int d);

// Decimals for a statistic in fixed form: 18 less the integral part of its
// decimal logarithm (values below 1 count as 0), at least 1; magnitudes
// below 1E-11 get 18.
int StatDecimals(long double v);

// Statistics and table values: the 23-wide scientific form when |v| > 1E20
// or |v| < 0.1 (zero included), else the fixed form with StatDecimals(v)
// decimals and minimum width 3.
std::string FormatStatistic(long double v);

// Ranking lists (mode −32000) and axis labels (mode = the truncated decimal
// logarithm of the grid spacing). Zero is always eight blanks and "0".
//   −32000:      fixed with 4 decimals in 22 columns while the decimal
//                logarithm's magnitude truncates below 4, else 2-digit
//                scientific ("  1.2E-0005" style, 10 characters);
//   0..3:        fixed, 1 decimal, 9 wide;
//   −4..−1:      fixed, −mode decimals, 9 wide;
//   otherwise:   sign column, mantissa cut (not rounded) to |mode − e|
//                decimals (at least 1), "E±dddd", where e is the decade.
std::string FormatScaled(long double v, int mode);

// The same text with every blank replaced by '0'.
std::string SpacesToZeros(std::string text);

}  // namespace qx
