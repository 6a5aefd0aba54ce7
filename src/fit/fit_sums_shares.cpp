// The two shares of FitSums::Accumulate for a run on two threads. Each share
// adds its sums pair by pair in file order, grouped as Accumulate groups
// them, so every sum comes out to the bit as Accumulate leaves it.

#include "fit/fit_sums.h"

namespace qx {

void FitSums::AccumulatePowersAndTrig(std::span<const DataPair> pairs) {
  std::size_t i = 0;
  for (; i + 4 <= pairs.size(); i += 4) {
    const DataPair& a = pairs[i];
    const DataPair& b = pairs[i + 1];
    const DataPair& c = pairs[i + 2];
    const DataPair& d = pairs[i + 3];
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
  }
  for (; i < pairs.size(); ++i) {
    const DataPair& a = pairs[i];
    long double p = 1;
    for (int k = 0; k < kPowerSums; ++k) {
      SumX[k] += p;
      SumXY[k] += a.y * p;
      p = p * a.x;
    }
    AddTrig(a);
  }
}

void FitSums::AccumulateGuarded(std::span<const DataPair> pairs) {
  for (const DataPair& pair : pairs) {
    UpdateRanges(pair);
    AddOthers(pair);
  }
}

}  // namespace qx
