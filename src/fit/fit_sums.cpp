#include "fit/fit_sums.h"

#include <cmath>

#include "numerics/ext_math.h"
#include "numerics/fpu_guard.h"

namespace qx {

FitSums LastRunSums;

void FitSums::Clear() {
  *this = FitSums{};
  XMin = 1E4000L;
  YMin = 1E4000L;
}

void FitSums::Accumulate(std::span<const DataPair> pairs) {
  for (const DataPair& pair : pairs) {
    const long double x = pair.x;
    const long double y = pair.y;

    if (x > XMax) XMax = x;
    if (x < XMin) XMin = x;
    if (y > YMax) YMax = y;
    if (y < YMin) YMin = y;

    long double p = 1;
    for (int k = 0; k < kPowerSums; ++k) {
      SumX[k] += p;
      SumXY[k] += y * p;
      p = p * x;
    }

    long double sn, cs;
    sincosl(x, &sn, &cs);
    this->y += y;
    yy += y * y;
    s += sn;
    c += cs;
    ss += sn * sn;
    cc += cs * cs;
    sc += sn * cs;
    ys += y * sn;
    yc += y * cs;

    // Exceptions raised since the last look are charged to the step
    // exponential, which then stays off for the rest of the pass.
    if (!ExpRangeFlag) {
      const long double ex = SafeExp(-x);
      if (TakeFpuError()) ExpRangeFlag = true;
      e += ex;
      ee += ex * ex;
      ye += y * ex;
    }

    if (x <= 0) {
      XNonPositive = true;
      if (x == 0) XZero = true;
    }
    if (y <= 0) {
      YNonPositive = true;
      if (y == 0) YZero = true;
    }

    long double rx = 0, qy = 0, lnx = 0, lny = 0;
    if (!XZero) {
      rx = 1 / x;
      r += rx;
      r2 += rx * rx;
      r3 += (rx * rx) * rx;
      r4 += ((rx * rx) * rx) * rx;
      yr += y * rx;
      yr2 += (y * rx) * rx;
    }
    if (!YZero) {
      qy = 1 / y;
      q += qy;
      xq += x * qy;
      x2q += (x * x) * qy;
    }
    if (!XNonPositive) {
      lnx = logl(x);
      lx += lnx;
      lx2 += lnx * lnx;
      lx3 += (lnx * lnx) * lnx;
      lx4 += ((lnx * lnx) * lnx) * lnx;
      ylx += y * lnx;
      const long double xl = x * lnx;
      xlx += xl;
      xlx_2 += xl * xl;
      const long double lr = lnx * rx;
      lxr += lr;
      lxr_2 += lr * lr;
    }
    if (!YNonPositive) {
      lny = logl(y);
      ly += lny;
      xly += x * lny;
      x2ly += (x * x) * lny;
    }
    if (!XNonPositive && !YNonPositive) {
      lxly += lnx * lny;
      lx2ly += (lnx * lnx) * lny;
      xlxly += (x * lnx) * lny;
      rlxly += (rx * lnx) * lny;
    }
    if (!XZero && !YNonPositive) rly += rx * lny;
    if (!XZero && !YZero) rq += rx * qy;
    if (!XNonPositive && !YZero) lxq += lnx * qy;
    // Only the Beta fit reads these, and only for positive data below 1, so
    // the logarithms are needed only while all pairs so far qualify.
    if (XMax < 1 && !XNonPositive && !YNonPositive) {
      const long double ln1 = logl(1 - x);
      l1 += ln1;
      l1_2 += ln1 * ln1;
      l1lx += ln1 * lnx;
      l1ly += ln1 * lny;
    }
  }
}

}  // namespace qx
