// The two shares of FitSums::Accumulate for a run on two threads. Each share
// adds its sums pair by pair in file order, grouped as Accumulate groups
// them, so every sum comes out to the bit as Accumulate leaves it.

#include "fit/fit_sums.h"

namespace qx {

void FitSums::AccumulatePowersAndTrig(std::span<const DataPair> pairs) {
  std::size_t i = 0;
  for (; i + kSumGroup <= pairs.size(); i += kSumGroup) {
    AddPowerGroup(pairs.data() + i);
    AddTrigGroup(pairs.data() + i);
  }
  for (; i < pairs.size(); ++i) {
    AddPowers(pairs[i]);
    AddTrig(pairs[i]);
  }
}

void FitSums::CopyPowersAndTrig(const FitSums& other) {
  SumX = other.SumX;
  SumXY = other.SumXY;
  y = other.y;
  yy = other.yy;
  s = other.s;
  c = other.c;
  ss = other.ss;
  cc = other.cc;
  sc = other.sc;
  ys = other.ys;
  yc = other.yc;
}

void FitSums::AccumulateGuarded(std::span<const DataPair> pairs, const PairLogs* logs) {
  std::size_t i = 0;
  for (; i + kSumGroup <= pairs.size(); i += kSumGroup) {
    const DataPair* group = pairs.data() + i;
    if (OthersGroupAllowed(group)) {
      AddOthersGroup(group, logs + i);
      continue;
    }
    for (int j = 0; j < kSumGroup; ++j) {
      UpdateRanges(group[j]);
      AddOthers(group[j], logs[i + j]);
    }
  }
  for (; i < pairs.size(); ++i) {
    UpdateRanges(pairs[i]);
    AddOthers(pairs[i], logs[i]);
  }
}

}  // namespace qx
