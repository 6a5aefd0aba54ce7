#include "fit/fit_sums.h"

#include <cmath>

#include "numerics/ext_math.h"
#include "numerics/extended.h"
#include "numerics/fpu_guard.h"
#include "numerics/xmath.h"

namespace qx {


namespace {

constexpr int kG = kSumGroup;

// Adds term(0) .. term(kG-1) to `sum` in that order, keeping the running
// value in a register: storing an extended real costs far more than adding.
template <typename Term>
[[gnu::always_inline]] inline void AddGroup(long double& sum, Term term) {
  long double t = sum;
  for (int j = 0; j < kG; ++j) t += term(j);
  sum = t;
}

// Zero, or a normal number with its exponent in [low, high] (|v| in
// [2^low, 2^(high+1))). Read from the bits, so that a NaN raises nothing.
bool ZeroOrWithin(long double v, int low, int high) {
  const int exponent = (ExtendedSignExponent(v) & 0x7fff) - 16383;
  const std::uint64_t significand = ExtendedSignificand(v);
  if (exponent == -16383) return significand == 0;
  return (significand >> 63) != 0 && exponent >= low && exponent <= high;
}

// Pairs whose guarded sums and step-exponential squares can neither
// overflow, underflow nor be invalid: |x| in [2^-4000, 2^12), |y| in
// [2^-4000, 2^4001), or zero. Every term is then between 2^-16000 and
// 2^16000, and so is e^-x and its square and product with y.
bool Moderate(const DataPair& p) { return ZeroOrWithin(p.x, -4000, 11) && ZeroOrWithin(p.y, -4000, 4000); }

}  // namespace

void FitSums::Clear() {
  *this = FitSums{};
  XMin = 1E4000L;
  YMin = 1E4000L;
}

void FitSums::Accumulate(std::span<const DataPair> pairs) {
  // Neighbouring pairs are added in groups, in file order, so that each
  // running sum is loaded and stored once per group (80-bit stores are the
  // cost of this pass). What may move is where a floating-point exception is
  // noticed by the step exponential's check: the powers and sines of a whole
  // group come before the check of its first pair, which only ever notices an
  // exception earlier. Either check then turns the step exponential off for
  // good, and the sums that differ then (its own) are read by no fit.
  std::size_t i = 0;
  for (; i + kG <= pairs.size(); i += kG) {
    const DataPair* group = pairs.data() + i;
    AddPowerGroup(group);
    AddTrigGroup(group);
    if (OthersGroupAllowed(group)) {
      AddOthersGroup(group);
    } else {
      for (int j = 0; j < kG; ++j) {
        UpdateRanges(group[j]);
        AddOthers(group[j]);
      }
    }
  }
  for (; i < pairs.size(); ++i) {
    UpdateRanges(pairs[i]);
    AddPowers(pairs[i]);
    AddTrig(pairs[i]);
    AddOthers(pairs[i]);
  }
}

void FitSums::UpdateRanges(const DataPair& pair) {
  if (pair.x > XMax) XMax = pair.x;
  if (pair.x < XMin) XMin = pair.x;
  if (pair.y > YMax) YMax = pair.y;
  if (pair.y < YMin) YMin = pair.y;
}

void FitSums::AddPowers(const DataPair& pair) {
  long double p = 1;
  for (int k = 0; k < kPowerSums; ++k) {
    SumX[k] += p;
    SumXY[k] += pair.y * p;
    p = p * pair.x;
  }
}

void FitSums::AddPowerGroup(const DataPair* g) {
  // Six powers, the running sum and one product fill the eight registers of
  // the extended arithmetic; a seventh pair would spill.
  static_assert(kG == 6);
  long double p0 = 1, p1 = 1, p2 = 1, p3 = 1, p4 = 1, p5 = 1;
  for (int k = 0; k < kPowerSums; ++k) {
    long double sx = SumX[k];
    sx += p0;
    sx += p1;
    sx += p2;
    sx += p3;
    sx += p4;
    sx += p5;
    SumX[k] = sx;
    long double sxy = SumXY[k];
    sxy += g[0].y * p0;
    sxy += g[1].y * p1;
    sxy += g[2].y * p2;
    sxy += g[3].y * p3;
    sxy += g[4].y * p4;
    sxy += g[5].y * p5;
    SumXY[k] = sxy;
    p0 = p0 * g[0].x;
    p1 = p1 * g[1].x;
    p2 = p2 * g[2].x;
    p3 = p3 * g[3].x;
    p4 = p4 * g[4].x;
    p5 = p5 * g[5].x;
  }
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

void FitSums::AddTrigGroup(const DataPair* g) {
  long double sn[kG], cs[kG];
  for (int j = 0; j < kG; ++j) xm::SinCos(g[j].x, &sn[j], &cs[j]);
  AddGroup(y, [&](int j) { return g[j].y; });
  AddGroup(yy, [&](int j) { return g[j].y * g[j].y; });
  AddGroup(s, [&](int j) { return sn[j]; });
  AddGroup(c, [&](int j) { return cs[j]; });
  AddGroup(ss, [&](int j) { return sn[j] * sn[j]; });
  AddGroup(cc, [&](int j) { return cs[j] * cs[j]; });
  AddGroup(sc, [&](int j) { return sn[j] * cs[j]; });
  AddGroup(ys, [&](int j) { return g[j].y * sn[j]; });
  AddGroup(yc, [&](int j) { return g[j].y * cs[j]; });
}

// The same logarithms as AddOthers takes.
void TakePairLogs(std::span<const DataPair> pairs, PairLogs* logs) {
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    const long double x = pairs[k].x, y = pairs[k].y;
    logs[k] = {x > 0 ? xm::Ln(x) : 0, y > 0 ? xm::Ln(y) : 0};
  }
}

void FitSums::AddOthers(const DataPair& pair, const PairLogs* logs) {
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
    lnx = logs != nullptr && x > 0 ? logs->x : xm::Ln(x);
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
    lny = logs != nullptr && y > 0 ? logs->y : xm::Ln(y);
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

// The group may take the batched path when it gives what AddOthers gives
// pair by pair, exception record included: no guard changes inside the group
// (so each guarded sum takes all pairs or none), and either the step
// exponential is off already (nothing reads the record any more) or no pair
// can raise anything after its own check, so that one check for the whole
// group notices exactly what the checks of its pairs would.
bool FitSums::OthersGroupAllowed(const DataPair* g) const {
  if (!ExpRangeFlag) {
    for (int j = 0; j < kG; ++j)
      if (!Moderate(g[j])) return false;
  }
  for (int j = 0; j < kG; ++j) {
    const long double x = g[j].x, y = g[j].y;
    if ((x <= 0 && !XNonPositive) || (x == 0 && !XZero) || (y <= 0 && !YNonPositive) || (y == 0 && !YZero))
      return false;
    if (x >= 1 && XMax < 1) return false;
  }
  return true;
}

void FitSums::AddOthersGroup(const DataPair* g, const PairLogs* logs) {
  for (int j = 0; j < kG; ++j) UpdateRanges(g[j]);
  auto x = [&](int j) { return g[j].x; };
  auto y = [&](int j) { return g[j].y; };

  if (!ExpRangeFlag) {
    long double ex[kG];
    for (int j = 0; j < kG; ++j) ex[j] = SafeExp(-x(j));
    if (TakeFpuError()) ExpRangeFlag = true;
    AddGroup(e, [&](int j) { return ex[j]; });
    AddGroup(ee, [&](int j) { return ex[j] * ex[j]; });
    AddGroup(ye, [&](int j) { return y(j) * ex[j]; });
  }

  long double rx[kG] = {}, qy[kG] = {}, lnx[kG] = {}, lny[kG] = {};
  if (!XZero) {
    for (int j = 0; j < kG; ++j) rx[j] = 1 / x(j);
    AddGroup(r, [&](int j) { return rx[j]; });
    AddGroup(r2, [&](int j) { return rx[j] * rx[j]; });
    AddGroup(r3, [&](int j) { return (rx[j] * rx[j]) * rx[j]; });
    AddGroup(r4, [&](int j) { return ((rx[j] * rx[j]) * rx[j]) * rx[j]; });
    AddGroup(yr, [&](int j) { return y(j) * rx[j]; });
    AddGroup(yr2, [&](int j) { return (y(j) * rx[j]) * rx[j]; });
  }
  if (!YZero) {
    for (int j = 0; j < kG; ++j) qy[j] = 1 / y(j);
    AddGroup(q, [&](int j) { return qy[j]; });
    AddGroup(xq, [&](int j) { return x(j) * qy[j]; });
    AddGroup(x2q, [&](int j) { return (x(j) * x(j)) * qy[j]; });
  }
  if (!XNonPositive) {
    for (int j = 0; j < kG; ++j) lnx[j] = logs != nullptr ? logs[j].x : xm::Ln(x(j));
    AddGroup(lx, [&](int j) { return lnx[j]; });
    AddGroup(lx2, [&](int j) { return lnx[j] * lnx[j]; });
    AddGroup(lx3, [&](int j) { return (lnx[j] * lnx[j]) * lnx[j]; });
    AddGroup(lx4, [&](int j) { return ((lnx[j] * lnx[j]) * lnx[j]) * lnx[j]; });
    AddGroup(ylx, [&](int j) { return y(j) * lnx[j]; });
    AddGroup(xlx, [&](int j) { return x(j) * lnx[j]; });
    AddGroup(xlx_2, [&](int j) { return (x(j) * lnx[j]) * (x(j) * lnx[j]); });
    AddGroup(lxr, [&](int j) { return lnx[j] * rx[j]; });
    AddGroup(lxr_2, [&](int j) { return (lnx[j] * rx[j]) * (lnx[j] * rx[j]); });
  }
  if (!YNonPositive) {
    for (int j = 0; j < kG; ++j) lny[j] = logs != nullptr ? logs[j].y : xm::Ln(y(j));
    AddGroup(ly, [&](int j) { return lny[j]; });
    AddGroup(xly, [&](int j) { return x(j) * lny[j]; });
    AddGroup(x2ly, [&](int j) { return (x(j) * x(j)) * lny[j]; });
  }
  if (!XNonPositive && !YNonPositive) {
    AddGroup(lxly, [&](int j) { return lnx[j] * lny[j]; });
    AddGroup(lx2ly, [&](int j) { return (lnx[j] * lnx[j]) * lny[j]; });
    AddGroup(xlxly, [&](int j) { return (x(j) * lnx[j]) * lny[j]; });
    AddGroup(rlxly, [&](int j) { return (rx[j] * lnx[j]) * lny[j]; });
  }
  if (!XZero && !YNonPositive) AddGroup(rly, [&](int j) { return rx[j] * lny[j]; });
  if (!XZero && !YZero) AddGroup(rq, [&](int j) { return rx[j] * qy[j]; });
  if (!XNonPositive && !YZero) AddGroup(lxq, [&](int j) { return lnx[j] * qy[j]; });
  if (XMax < 1 && !XNonPositive && !YNonPositive) {
    long double ln1[kG];
    for (int j = 0; j < kG; ++j) ln1[j] = xm::Ln(1 - x(j));
    AddGroup(l1, [&](int j) { return ln1[j]; });
    AddGroup(l1_2, [&](int j) { return ln1[j] * ln1[j]; });
    AddGroup(l1lx, [&](int j) { return ln1[j] * lnx[j]; });
    AddGroup(l1ly, [&](int j) { return ln1[j] * lny[j]; });
  }
  AddShiftedGroup(g, lny, qy);
}

void FitSums::AddShiftedGroup(const DataPair* g, const long double* lny, const long double* qy) {
  // What ShiftedSums::Add adds pair by pair, with the guards of the group
  // (constant over it). The first pair of the pass sets the origin, so the
  // group that holds it goes pair by pair.
  ShiftedSums& h = shifted;
  if (h.count == 0) {
    for (int j = 0; j < kG; ++j) h.Add(g[j].x, g[j].y, lny[j], !YNonPositive, qy[j], !YZero);
    return;
  }
  h.count += kG;
  auto u = [&](int j) { return g[j].x - h.x0; };
  auto v = [&](int j) { return g[j].y - h.y0; };
  auto u2 = [&](int j) { return u(j) * u(j); };
  AddGroup(h.U[0], [](int) { return 1.0L; });
  AddGroup(h.U[1], u);
  AddGroup(h.U[2], u2);
  AddGroup(h.U[3], [&](int j) { return u2(j) * u(j); });
  AddGroup(h.U[4], [&](int j) { return u2(j) * u2(j); });
  AddGroup(h.UV[0], v);
  AddGroup(h.UV[1], [&](int j) { return u(j) * v(j); });
  AddGroup(h.UV[2], [&](int j) { return u2(j) * v(j); });
  AddGroup(h.VV, [&](int j) { return v(j) * v(j); });
  if (!YNonPositive) {
    AddGroup(h.ULy[0], [&](int j) { return lny[j]; });
    AddGroup(h.ULy[1], [&](int j) { return u(j) * lny[j]; });
    AddGroup(h.ULy[2], [&](int j) { return u2(j) * lny[j]; });
  }
  if (!YZero) {
    AddGroup(h.UQ[0], [&](int j) { return qy[j]; });
    AddGroup(h.UQ[1], [&](int j) { return u(j) * qy[j]; });
    AddGroup(h.UQ[2], [&](int j) { return u2(j) * qy[j]; });
  }
}

}  // namespace qx
