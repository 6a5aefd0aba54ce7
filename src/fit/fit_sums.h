#pragma once
// Everything the first pass of a fitting run accumulates, kept after the run
// because the polynomial fits build their normal equations from it.

#include <array>
#include <cstdint>
#include <span>

#include "data/data_pair.h"
#include "fit/shifted_sums.h"

namespace qx {

inline constexpr int kPowerSums = 42;  // x^0 .. x^41
inline constexpr int kSumGroup = 6;    // pairs added in one sweep

// The logarithms of a pair that the guarded sums take, where they cannot
// raise an exception: ln x where x > 0, ln y where y > 0 (else 0). Taken
// ahead, on another thread, they take work away from the exception checks
// of the guarded sums without moving any exception.
struct PairLogs {
  long double x, y;
};
void TakePairLogs(std::span<const DataPair> pairs, PairLogs* logs);

struct FitSums {
  std::array<long double, kPowerSums> SumX{};   // sum of x^k
  std::array<long double, kPowerSums> SumXY{};  // sum of x^k * y

  // Sums over all pairs.
  long double y = 0, yy = 0;
  long double s = 0, c = 0, ss = 0, cc = 0, sc = 0, ys = 0, yc = 0;  // s = sin x, c = cos x
  long double e = 0, ee = 0, ye = 0;                                 // e = exp(-x)

  // Guarded sums (r = 1/x, q = 1/y, lx = ln x, ly = ln y, l1 = ln(1 - x)); a
  // guard, once broken by a pair, stops its sums for the rest of the pass.
  long double r = 0, r2 = 0, r3 = 0, r4 = 0, yr = 0, yr2 = 0;                  // x != 0
  long double q = 0, xq = 0, x2q = 0;                                          // y != 0
  long double lx = 0, lx2 = 0, lx3 = 0, lx4 = 0, ylx = 0, xlx = 0, xlx_2 = 0,  // x > 0
      lxr = 0, lxr_2 = 0;
  long double ly = 0, xly = 0, x2ly = 0;                   // y > 0
  long double lxly = 0, lx2ly = 0, xlxly = 0, rlxly = 0;   // x > 0, y > 0
  long double rly = 0;                                     // x != 0, y > 0
  long double rq = 0;                                      // x != 0, y != 0
  long double lxq = 0;                                     // x > 0, y != 0
  long double l1 = 0, l1_2 = 0, l1lx = 0, l1ly = 0;        // all x < 1 so far

  // Sign flags: some x <= 0, some y <= 0, some x = 0, some y = 0.
  bool XNonPositive = false, YNonPositive = false, XZero = false, YZero = false;
  // The step exponential exp(-x) was out of range (or raised) for some pair.
  bool StepExpFailed = false;

  // The sums about the first pair, for the well-conditioned solves.
  ShiftedSums shifted;

  // Running data ranges; the maxima start at 0, the minima at 1E4000.
  long double XMin = 0, XMax = 0, YMin = 0, YMax = 0;

  void Clear();
  // Adds the pairs of one block in file order.
  void Accumulate(std::span<const DataPair> pairs);

  // Accumulate split in two shares that touch disjoint members, so that two
  // threads can take one each: the power sums and the sums over y, sin x and
  // cos x; and the ranges, the step exponential, the sign flags and the
  // guarded sums. Together they add exactly what Accumulate adds, but the
  // second share's exception checks (those of the step exponential) do not
  // see what the first share raises: where that matters, use Accumulate.
  void AccumulatePowersAndTrig(std::span<const DataPair> pairs);
  void AccumulateGuarded(std::span<const DataPair> pairs, const PairLogs* logs);
  // Copies the members of the first share from `other`.
  void CopyPowersAndTrig(const FitSums& other);

 private:
  void UpdateRanges(const DataPair& pair);
  void AddPowers(const DataPair& pair);
  void AddTrig(const DataPair& pair);  // y, y^2 and the sums over sin x, cos x
  // The step exponential, the flags, the guarded sums; `logs` are those of
  // the pair when taken beforehand.
  void AddOthers(const DataPair& pair, const PairLogs* logs = nullptr);
  // The same for a group of neighbouring pairs (kSumGroup of them, in file
  // order), each running sum loaded and stored once for the group.
  void AddPowerGroup(const DataPair* group);
  void AddTrigGroup(const DataPair* group);
  bool OthersGroupAllowed(const DataPair* group) const;
  void AddOthersGroup(const DataPair* group, const PairLogs* logs = nullptr);
  void AddShiftedGroup(const DataPair* group, const long double* ln_y, const long double* inv_y);
};

}  // namespace qx
