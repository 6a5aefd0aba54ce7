#include "fit/residuals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "fit/fit_session.h"
#include "fit/fit_table.h"
#include "numerics/ext_math.h"
#include "numerics/xmath.h"

namespace qx {

namespace {

// Power(a, b) for a whose logarithm is already known. Positive bases go the
// way Power goes (1 for a zero exponent, else SafeExp(ln a * b)); the rare
// other bases are left to Power itself so that its rules apply unchanged.
inline long double PowerWithLog(long double a, long double ln_a, long double b) {
  if (a > 0) return b == 0 ? 1 : SafeExp(ln_a * b);
  return Power(a, b);
}

// The operands of a formula in the residual pass: the logarithms of x and
// of the coefficients taken ahead. Coefficients and x are read from memory
// where they are used: the function calls clobber every register of the
// extended arithmetic, and a value held in one across a call would cost an
// 80-bit store, the dearest step here.
struct TakenAhead {
  const ResidualAccumulator::Prepared& p;
  const long double& x;
  const long double& lnx;
  [[gnu::always_inline]] const long double& X() const { return x; }
  [[gnu::always_inline]] const long double& A() const { return p.A; }
  [[gnu::always_inline]] const long double& B() const { return p.B; }
  [[gnu::always_inline]] const long double& C() const { return p.C; }
  [[gnu::always_inline]] const long double& LnX() const { return lnx; }
  [[gnu::always_inline]] const long double& LnA() const { return p.ln_a; }
  [[gnu::always_inline]] const long double& LnB() const { return p.ln_b; }
  [[gnu::always_inline]] long double PowX(long double e) const { return PowerWithLog(x, lnx, e); }
  [[gnu::always_inline]] long double PowB(long double e) const { return PowerWithLog(p.B, p.ln_b, e); }
  // ln e is kept where ln A would be: fit 4 needs no other.
  [[gnu::always_inline]] long double PowE(long double e) const { return PowerWithLog(kEulerE, p.ln_a, e); }
  // The polynomial has no residual pass here (it is fitted on demand).
  static long double Polynomial() { return 0; }
};

// One fit's formula with the fit number fixed at compile time, so that each
// fit's sweep over a block is a tight loop with nothing left to dispatch.
template <int F>
[[gnu::always_inline]] inline long double FitValue(const ResidualAccumulator::Prepared& p, const long double& x,
                                                   const long double& lnx) {
  return Formula<FitOf(F)>(TakenAhead{p, x, lnx});
}

// Adds one fit's residuals over a stretch of pairs. Each fit's sums still
// grow pair by pair in file order, so the results are those of the
// pair-major order; the two running values stay in registers.
[[gnu::always_inline]] inline void AddResiduals(FitResult& r, const DataPair* pair, const long double* value,
                                                std::size_t n) {
  long double max_error = r.MaxError;
  long double sum_sq = r.SumSqErr;
  for (std::size_t i = 0; i < n; ++i) {
    const long double d = fabsl(pair[i].y - value[i]);
    if (d > max_error) max_error = d;
    sum_sq += d * d;
  }
  r.MaxError = max_error;
  r.SumSqErr = sum_sq;
}

// The fits whose formula calls no function.
constexpr bool CallsNothing(int f) { return Spec(FitOf(f)).cost == 0; }

// One fit's residuals over a block. Where the formula calls functions, the
// values of a stretch of pairs are computed first and their residuals added
// after, so that no running value has to be stored around every call.
template <int F>
void SweepFit(const ResidualAccumulator::Prepared& p, std::span<const DataPair> pairs, const long double* lnx) {
  FitResult& r = *p.result;
  if constexpr (CallsNothing(F)) {
    long double max_error = r.MaxError;
    long double sum_sq = r.SumSqErr;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      const long double d = fabsl(pairs[i].y - FitValue<F>(p, pairs[i].x, lnx[i]));
      if (d > max_error) max_error = d;
      sum_sq += d * d;
    }
    r.MaxError = max_error;
    r.SumSqErr = sum_sq;
    return;
  }
  constexpr std::size_t kStretch = 128;
  long double value[kStretch];
  for (std::size_t start = 0; start < pairs.size(); start += kStretch) {
    const std::size_t n = std::min(kStretch, pairs.size() - start);
    const DataPair* pair = pairs.data() + start;
    const long double* ln = lnx + start;
    for (std::size_t i = 0; i < n; ++i) value[i] = FitValue<F>(p, pair[i].x, ln[i]);
    AddResiduals(r, pair, value, n);
  }
}

template <int F>
long double ValueAt(const ResidualAccumulator::Prepared& p, long double x, long double lnx) {
  return FitValue<F>(p, x, lnx);
}

template <int... F>
constexpr auto SweepTable(std::integer_sequence<int, F...>) {
  return std::array<ResidualAccumulator::SweepFn, sizeof...(F)>{&SweepFit<F>...};
}
template <int... F>
constexpr auto ValueTable(std::integer_sequence<int, F...>) {
  return std::array<long double (*)(const ResidualAccumulator::Prepared&, long double, long double),
                    sizeof...(F)>{&ValueAt<F>...};
}
constexpr auto kSweeps = SweepTable(std::make_integer_sequence<int, kFitCount + 1>{});
constexpr auto kValues = ValueTable(std::make_integer_sequence<int, kFitCount + 1>{});

}  // namespace

ResidualAccumulator::ResidualAccumulator(FitResultTable& results) {
  for (FitId f = kFirstFit; f <= kLastFit; ++f) {
    FitResult& r = results[f];
    if (f == kPolynomialFit || r.Available != 1) continue;
    Prepared p{f, r.A, r.B, r.C, 0, 0, kSweeps[Index(f)], &r};
    // The logarithms of coefficients and constants that Evaluate would take
    // for every pair, taken once.
    switch (Spec(f).coefficient_log) {
      case CoefficientLog::kLnE: p.ln_a = xm::Ln(kEulerE); break;
      case CoefficientLog::kLnA: p.ln_a = xm::Ln(r.A); break;
      case CoefficientLog::kLnB: p.ln_b = xm::Ln(r.B); break;
      case CoefficientLog::kNoLog: break;
    }
    if (UsesLnX(f)) needs_ln_x_ = true;
    fits_.push_back(p);
  }
}

long double ResidualAccumulator::Value(const Prepared& p, long double x, long double lnx) {
  return IsFit(p.fit) ? kValues[Index(p.fit)](p, x, lnx) : 0;
}

bool ResidualAccumulator::UsesLnX(FitId f) { return Spec(f).uses_ln_x; }

void ResidualAccumulator::Accumulate(std::span<const DataPair> pairs) {
  BeginBlock(pairs.size());
  TakeLogs(pairs);
  for (std::size_t i = 0; i < fits_.size(); ++i) SweepOne(i, pairs);
}

void ResidualAccumulator::BeginBlock(std::size_t pairs) {
  ln_x_.resize(pairs);
  no_ln_x_.resize(pairs);
}

void ResidualAccumulator::TakeLogs(std::span<const DataPair> pairs) {
  for (std::size_t i = 0; i < pairs.size(); ++i) ln_x_[i] = needs_ln_x_ ? xm::Ln(pairs[i].x) : 0;
}

void ResidualAccumulator::SweepOne(std::size_t index, std::span<const DataPair> pairs) const {
  // A sweep reads its ln x argument even where the formula ignores it; those
  // fits read zeros that nothing writes, so they can run while TakeLogs does.
  const Prepared& p = fits_[index];
  p.sweep(p, pairs, UsesLnX(p.fit) ? ln_x_.data() : no_ln_x_.data());
}

void FinishStatistics(FitSession& session, std::int32_t pairs, long double sum_y, long double sum_yy,
                      const ShiftedSums* shifted) {
  session.BestCorrFit = FitId::None;
  session.BestStdErrFit = FitId::None;
  long double best_r = 0;
  long double best_se = 1E4000L;
  FitResult& poly = session.FitResults[kPolynomialFit];
  poly.Correlation = 0;
  poly.MaxError = 0;
  poly.SumSqErr = 0;

  const long double n = pairs;
  long double syy = sum_yy - (sum_y * sum_y) / n;
  if (shifted != nullptr && shifted->count == pairs) {
    const long double stable = shifted->SpreadOfY();
    if (!(fabsl(syy - stable) <= 1e-12L * stable)) syy = stable;
  }
  for (FitId f = kFirstFit; f <= kLastFit; ++f) {
    if (f == kPolynomialFit) continue;
    FitResult& r = session.FitResults[f];
    const long double plain = syy == 0 ? 1 : sqrtl(fabsl(1 - fabsl(r.SumSqErr / syy)));
    // A fit that explains less than the mean has no correlation to show.
    r.Correlation = syy > 0 && r.SumSqErr > syy ? 0 : plain;
    r.StdError = pairs > 2 ? sqrtl(r.SumSqErr / (n - 2)) : 1;
    if (r.Available == 1) {
      if (plain > 10000) r.Available = 0;
      // NaN statistics fail both comparisons, so such a fit is never best.
      if (r.Correlation > best_r && r.Correlation <= 1.001L) {
        best_r = r.Correlation;
        session.BestCorrFit = f;
      }
      if (r.StdError < best_se) {
        best_se = r.StdError;
        session.BestStdErrFit = f;
      }
    }
  }
}

}  // namespace qx
