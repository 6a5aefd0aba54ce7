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

void FitSums::AccumulateGuarded(std::span<const DataPair> pairs) {
  std::size_t i = 0;
  for (; i + kSumGroup <= pairs.size(); i += kSumGroup) {
    const DataPair* group = pairs.data() + i;
    if (OthersGroupAllowed(group)) {
      AddOthersGroup(group);
      continue;
    }
    for (int j = 0; j < kSumGroup; ++j) {
      UpdateRanges(group[j]);
      AddOthers(group[j]);
    }
  }
  for (; i < pairs.size(); ++i) {
    UpdateRanges(pairs[i]);
    AddOthers(pairs[i]);
  }
}

}  // namespace qx
