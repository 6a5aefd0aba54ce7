#pragma once
// Axis ticks and number texts of the paper figure. Independent of the
// locale (the shell runs under the user's), and of the C library's
// transcendental functions: a tick step is found by multiplying by ten.

#include <string>
#include <vector>

namespace graph {

struct Tick {
  long double value = 0;
  std::string label;  // UTF-8
};

// Ticks at the multiples of a step of 1, 2 or 5 times a power of ten that
// fall in lo..hi, about `target` of them (never more than 2·target + 1).
// Labels are plain decimals while they stay short, else scientific
// ("2.5×10⁻⁷"), with just enough digits to tell neighbouring ticks apart.
// Nothing for an empty or non-finite range.
std::vector<Tick> NiceTicks(long double lo, long double hi, int target);

// A value with `digits` significant digits, plain or scientific like the
// tick labels; for the legend.
std::string FigureNumber(long double v, int digits);

// Code page 437 text (names, typed labels) as UTF-8.
std::string Cp437ToUtf8(const std::string& text);

}  // namespace graph
