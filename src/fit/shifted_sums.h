#pragma once
// Sums of the first pass taken about the first pair instead of about zero,
// for the fits whose basis is 1, x, x^2. With x far from zero (a time stamp,
// a wavelength of 1000 + t nm) the raw power sums cancel each other in the
// normal equations; about the first pair they do not, and the pass stays a
// single streaming pass in file order.

#include <array>
#include <cstdint>

namespace qx {

struct ShiftedSums {
  std::int64_t count = 0;
  long double x0 = 0, y0 = 0;  // the first pair: u = x - x0, v = y - y0

  std::array<long double, 5> U{};   // sum u^k, k = 0..4
  std::array<long double, 3> UV{};  // sum u^k v, k = 0..2
  long double VV = 0;               // sum v^2
  // Targets ln y and 1/y, under the guards of the raw sums over them.
  std::array<long double, 3> ULy{};  // sum u^k ln y while every y > 0
  std::array<long double, 3> UQ{};   // sum u^k / y while no y = 0

  // One pair in file order; `ln_y` and `inv_y` count only while their guards
  // hold (the caller's flags after this pair).
  void Add(long double x, long double y, long double ln_y, bool ln_y_ok, long double inv_y, bool inv_y_ok);

  // sum (y - mean y)^2, free of the cancellation of sum y^2 - (sum y)^2 / n.
  long double SpreadOfY() const;
};

}  // namespace qx
