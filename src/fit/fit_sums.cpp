#include "fit/fit_sums.h"

#include <cmath>

#include "numerics/ext_math.h"
#include "numerics/fpu_guard.h"
#include "numerics/xmath.h"

namespace qx {

FitSums LastRunSums;

void FitSums::Clear() {
  *this = FitSums{};
  XMin = 1E4000L;
  YMin = 1E4000L;
}

void FitSums::Accumulate(std::span<const DataPair> pairs) {
  // The power sums and the sums over sin x and cos x of four neighbouring
  // pairs are added in one sweep, in file order, so that each running sum is
  // loaded and stored once per four pairs (80-bit loads and stores are the
  // cost of this pass). The only thing that moves is where a floating-point
  // exception of a later pair's powers or sines is noticed: at the group's
  // first check instead of its own. Either check
  // sets the step-exponential failure for good, and the sums that differ then
  // (those of the step exponential) are read by no fit.
  std::size_t i = 0;
  for (; i + 4 <= pairs.size(); i += 4) {
    const DataPair& a = pairs[i];
    const DataPair& b = pairs[i + 1];
    const DataPair& c = pairs[i + 2];
    const DataPair& d = pairs[i + 3];
    UpdateRanges(a);
    long double pa = 1, pb = 1, pc = 1, pd = 1;
    for (int k = 0; k < kPowerSums; ++k) {
      long double sx = SumX[k];
      sx += pa;
      sx += pb;
      sx += pc;
      sx += pd;
      SumX[k] = sx;
      long double sxy = SumXY[k];
      sxy += a.y * pa;
      sxy += b.y * pb;
      sxy += c.y * pc;
      sxy += d.y * pd;
      SumXY[k] = sxy;
      pa = pa * a.x;
      pb = pb * b.x;
      pc = pc * c.x;
      pd = pd * d.x;
    }
    AddTrigGroup(a, b, c, d);
    AddOthers(a);
    for (const DataPair* p : {&b, &c, &d}) {
      UpdateRanges(*p);
      AddOthers(*p);
    }
  }
  for (; i < pairs.size(); ++i) {
    const DataPair& a = pairs[i];
    UpdateRanges(a);
    long double p = 1;
    for (int k = 0; k < kPowerSums; ++k) {
      SumX[k] += p;
      SumXY[k] += a.y * p;
      p = p * a.x;
    }
    AddTrig(a);
    AddOthers(a);
  }
}

void FitSums::AddTrigGroup(const DataPair& a, const DataPair& b, const DataPair& c4, const DataPair& d) {
  // Like the power sums: each running sum is loaded and stored once for the
  // four pairs, which are still added in file order.
  const DataPair* group[4] = {&a, &b, &c4, &d};
  long double sn[4], cs[4];
  for (int i = 0; i < 4; ++i) xm::SinCos(group[i]->x, &sn[i], &cs[i]);
  long double t;
  t = y;
  for (int i = 0; i < 4; ++i) t += group[i]->y;
  y = t;
  t = yy;
  for (int i = 0; i < 4; ++i) t += group[i]->y * group[i]->y;
  yy = t;
  t = s;
  for (int i = 0; i < 4; ++i) t += sn[i];
  s = t;
  t = c;
  for (int i = 0; i < 4; ++i) t += cs[i];
  c = t;
  t = ss;
  for (int i = 0; i < 4; ++i) t += sn[i] * sn[i];
  ss = t;
  t = cc;
  for (int i = 0; i < 4; ++i) t += cs[i] * cs[i];
  cc = t;
  t = sc;
  for (int i = 0; i < 4; ++i) t += sn[i] * cs[i];
  sc = t;
  t = ys;
  for (int i = 0; i < 4; ++i) t += group[i]->y * sn[i];
  ys = t;
  t = yc;
  for (int i = 0; i < 4; ++i) t += group[i]->y * cs[i];
  yc = t;
}

void FitSums::UpdateRanges(const DataPair& pair) {
  if (pair.x > XMax) XMax = pair.x;
  if (pair.x < XMin) XMin = pair.x;
  if (pair.y > YMax) YMax = pair.y;
  if (pair.y < YMin) YMin = pair.y;
}

void FitSums::AddTrig(const DataPair& pair) {
  long double sn, cs;
  xm::SinCos(pair.x, &sn, &cs);
  const long double y = pair.y;
  this->y += y;
  yy += y * y;
  s += sn;
  c += cs;
  ss += sn * sn;
  cc += cs * cs;
  sc += sn * cs;
  ys += y * sn;
  yc += y * cs;
}

void FitSums::AddOthers(const DataPair& pair) {
  const long double x = pair.x;
  const long double y = pair.y;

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
    lnx = xm::Ln(x);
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
    lny = xm::Ln(y);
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
    const long double ln1 = xm::Ln(1 - x);
    l1 += ln1;
    l1_2 += ln1 * ln1;
    l1lx += ln1 * lnx;
    l1ly += ln1 * lny;
  }

  shifted.Add(x, y, lny, !YNonPositive, qy, !YZero);
}

}  // namespace qx
