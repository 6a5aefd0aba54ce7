/*
 * Accumulates the first pass's sums about the first pair (u = x - x0, v = y - y0), so later pairs
 * add small offsets, and derives the spread of y from them.
 */
#include "fit/shifted_sums.h"

namespace qx {

void ShiftedSums::Add(long double x, long double y, long double ln_y, bool ln_y_ok, long double inv_y,
                      bool inv_y_ok) {
  if (count == 0) {
    x0 = x;
    y0 = y;
  }
  ++count;
  const long double u = x - x0;
  const long double v = y - y0;
  const long double u2 = u * u;
  U[0] += 1;
  U[1] += u;
  U[2] += u2;
  U[3] += u2 * u;
  U[4] += u2 * u2;
  UV[0] += v;
  UV[1] += u * v;
  UV[2] += u2 * v;
  VV += v * v;
  if (ln_y_ok) {
    ULy[0] += ln_y;
    ULy[1] += u * ln_y;
    ULy[2] += u2 * ln_y;
  }
  if (inv_y_ok) {
    UQ[0] += inv_y;
    UQ[1] += u * inv_y;
    UQ[2] += u2 * inv_y;
  }
}

long double ShiftedSums::SpreadOfY() const {
  if (count == 0) return 0;
  // With v taken about y0, VV minus (sum v)^2 / n is the spread; e.g. y = 5, 7 gives v = 0, 2, VV
  // = 4, and 4 - 4 / 2 = 2.
  const long double spread = VV - (UV[0] * UV[0]) / static_cast<long double>(count);
  return spread < 0 ? 0 : spread;  // a NaN stays a NaN
}

}  // namespace qx
