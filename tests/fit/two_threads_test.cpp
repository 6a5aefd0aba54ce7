// A run on two threads must leave everything exactly as a run on one does:
// every result to the bit, every availability decision (the exception record
// is per thread, and fits are judged by it), the run-wide values, the sums
// kept for the polynomial fits and the well-conditioned solves, and the
// exception record and range flag left behind. The files are those that make
// fits unavailable part-way: zeros, a huge x that stops the step exponential,
// powers that overflow or underflow in the helper's share (in the first block
// or a later one, before or after the step exponential stopped), non-finite
// records, aborts.

#include <gtest/gtest.h>
#include <signal.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "data/data_file.h"
#include "fit/fit_results.h"
#include "fit/fit_sums.h"
#include "fit/fitting_run.h"
#include "fit/helper_thread.h"
#include "numerics/ext_math.h"
#include "numerics/fpu_guard.h"
#include "support/temp_files.h"

namespace qx {
namespace {

using testing::SameBits;

class BreakAfter : public FitProgress {
 public:
  explicit BreakAfter(int block) : block_(block) {}
  void BlockDone(int, const std::string&) override { ++blocks_; }
  bool TakeBreakRequest() override { return blocks_ == block_; }

 private:
  int block_;
  int blocks_ = 0;
};

// Everything a run leaves behind.
struct RunState {
  std::vector<long double> reals;
  std::vector<long long> others;
};

RunState Capture(const FitSession& session, FitRunOutcome outcome) {
  RunState st;
  for (const FitResult& r : session.FitResults) {
    st.reals.insert(st.reals.end(), {r.A, r.B, r.C, r.Correlation, r.StdError, r.MaxError, r.SumSqErr});
    st.others.push_back(r.Available);
  }
  const FitSums& s = session.LastRunSums;
  st.reals.insert(st.reals.end(), s.SumX.begin(), s.SumX.end());
  st.reals.insert(st.reals.end(), s.SumXY.begin(), s.SumXY.end());
  st.reals.insert(st.reals.end(),
                  {s.y,     s.yy,  s.s,    s.c,     s.ss,   s.cc,    s.sc,   s.ys,   s.yc,  s.e,   s.ee,  s.ye,
                   s.r,     s.r2,  s.r3,   s.r4,    s.yr,   s.yr2,   s.q,    s.xq,   s.x2q, s.lx,  s.lx2, s.lx3,
                   s.lx4,   s.ylx, s.xlx,  s.xlx_2, s.lxr,  s.lxr_2, s.ly,   s.xly,  s.x2ly, s.lxly, s.lx2ly,
                   s.xlxly, s.rlxly, s.rly, s.rq,   s.lxq,  s.l1,    s.l1_2, s.l1lx, s.l1ly, s.XMin, s.XMax,
                   s.YMin,  s.YMax, session.XMin,  session.XMax,    session.YMin,   session.YMax});
  const ShiftedSums& sh = s.shifted;
  st.reals.insert(st.reals.end(), {sh.x0, sh.y0, sh.VV});
  for (const auto* a : {&sh.UV, &sh.ULy, &sh.UQ}) st.reals.insert(st.reals.end(), a->begin(), a->end());
  st.reals.insert(st.reals.end(), sh.U.begin(), sh.U.end());
  st.others.insert(st.others.end(),
                   {static_cast<long long>(outcome), sh.count, s.XNonPositive, s.YNonPositive, s.XZero, s.YZero,
                    s.StepExpFailed, session.PairCount, Number(session.BestCorrFit), Number(session.BestStdErrFit), session.FitsDone, session.CurrentBlockPairs,
                    ExpRangeFlag, PendingFpuExceptions()});
  return st;
}

RunState RunWith(const std::string& file, int threads, int break_after) {
  BreakAfter progress(break_after);
  FitSession session;
  const FitRunOutcome outcome = PerformFits(session, file, progress, threads);
  return Capture(session, outcome);
}

std::vector<DataPair> Positive(std::size_t n, unsigned seed = 7) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> u(0.05, 0.95);
  std::vector<DataPair> pairs;
  for (std::size_t i = 0; i < n; ++i) {
    const long double x = u(rng);
    pairs.push_back({x, 1.5L + x - 0.3L * x * x + static_cast<long double>(u(rng)) / 50});
  }
  return pairs;
}

std::vector<DataPair> With(std::vector<DataPair> pairs, std::size_t at, DataPair extra) {
  pairs.insert(pairs.begin() + static_cast<long>(at), extra);
  return pairs;
}

struct Case {
  const char* name;
  std::vector<DataPair> pairs;
  int break_after = -1;  // block count (both phases) after which the user breaks
};

std::vector<Case> Cases() {
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const long double inf = std::numeric_limits<long double>::infinity();
  std::mt19937_64 rng(515);
  std::uniform_real_distribution<double> wide(-40, 40);
  std::vector<DataPair> mixed;  // every sign, curves that overflow in the residual pass
  for (int i = 0; i < 30'000; ++i) mixed.push_back({wide(rng), wide(rng)});
  return {
      {"StraightLine", {{1, 5}, {2, 8}, {3, 11}, {4, 14}, {5, 17}}},
      {"ThreePairs", {{1, 2}, {2, 3}, {3, 5}}},
      {"TwoPairs", {{1, 3}, {2, 7}}},
      {"Empty", {}},
      {"ConstantY", {{1, 4}, {2, 4}, {3, 4}, {5, 4}}},
      {"XZero", With(Positive(10), 4, {0, 1})},
      {"YZero", With(Positive(10), 4, {0.5L, 0})},
      {"XOne", With(Positive(10), 4, {1, 2.2L})},
      {"HugeXStopsStepExponential", With(Positive(10), 5, {12000, 3})},
      {"PowersOverflowAndUnderflow", {{1e-130L, 2}, {3, 4}, {1e130L, 5}, {7, 1e-3000L}}},
      {"NonFinite", {{0.5L, 2}, {1, 3}, {2, 2.5L}, {nan, 2}, {3, inf}, {-inf, nan}, {4, 1}}},
      {"LargeRandom", Positive(20'000)},
      {"LargeMixedSigns", mixed},
      {"PowersOverflowInLaterBlock", With(Positive(20'000), 13'001, {1e200L, 2})},
      // only y * x^k and y^2 overflow: the step exponential itself is in range
      {"ProductsOverflowInLaterBlock", With(Positive(20'000), 13'001, {1000, 1e4930L})},
      {"PowersUnderflowInLaterBlock", With(Positive(20'000), 9'998, {1e-130L, 2})},
      {"PowersOverflowAfterStepExponentialStopped",
       With(With(Positive(20'000), 3, {12000, 3}), 15'000, {1e200L, 2})},
      {"BreakInPhaseOne", Positive(20'000), 3},
      {"BreakInPhaseTwo", Positive(20'000), 36},
  };
}

class TwoThreadsTest : public ::testing::TestWithParam<Case> {};

TEST_P(TwoThreadsTest, LeaveEverythingAsOneThreadDoes) {
  const Case& c = GetParam();
  testing::TempDir dir;
  const std::string file = testing::WriteDataFile(dir.File("run.dat"), c.pairs);
  const RunState one = RunWith(file, 1, c.break_after);
  const RunState two = RunWith(file, 2, c.break_after);
  ASSERT_EQ(one.reals.size(), two.reals.size());
  for (std::size_t i = 0; i < one.reals.size(); ++i)
    EXPECT_TRUE(SameBits(one.reals[i], two.reals[i]))
        << "real " << i << ": " << static_cast<double>(one.reals[i]) << " vs " << static_cast<double>(two.reals[i]);
  EXPECT_EQ(one.others, two.others);
}

TEST(HelperThreadTest, TaskStartsCleanInTheCallersRoundingSignalsBlockedAndHandsBackItsRecord) {
  const int rounding = std::fegetround();
  std::fesetround(FE_DOWNWARD);
  HelperThread helper;  // takes the caller's control settings now
  std::fesetround(rounding);
  volatile long double three = 3, huge = 1e4000L;
  // The caller's record and range flag are its own, not the helper's.
  std::feraiseexcept(FE_INVALID);
  ExpRangeFlag = true;
  int pending_at_start = -1;
  bool flag_at_start = true;
  bool interrupt_blocked = false;
  long double third = 0;
  auto task = [&] {
    pending_at_start = PendingFpuExceptions();
    flag_at_start = ExpRangeFlag;
    sigset_t mask;
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    interrupt_blocked = sigismember(&mask, SIGINT) == 1 && sigismember(&mask, SIGTERM) == 1;
    third = 1 / three;
    FpuSettle(third);
    const long double overflow = huge * huge;
    FpuSettle(overflow);
    ExpRangeFlag = true;
  };
  helper.Start(task);
  const HelperRecord record = helper.Wait();
  EXPECT_EQ(pending_at_start, 0);
  EXPECT_FALSE(flag_at_start);
  EXPECT_TRUE(interrupt_blocked) << "signals belong to the calling thread";
  EXPECT_LT(third, 1 / three) << "rounded down, not to nearest";
  EXPECT_EQ(record.exceptions, FE_OVERFLOW);
  EXPECT_TRUE(record.exp_range);
  ExpRangeFlag = false;
  ResetFpu();
}

INSTANTIATE_TEST_SUITE_P(EdgeFiles, TwoThreadsTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qx
