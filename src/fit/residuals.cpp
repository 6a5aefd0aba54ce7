#include "fit/residuals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "fit/fit_results.h"
#include "numerics/evaluate.h"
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

// One fit's formula with the fit number fixed at compile time, so that each
// fit's sweep over a block is a tight loop with nothing left to dispatch.
// Coefficients and x are read from memory where they are used: the function
// calls clobber every register of the extended arithmetic, and a value held
// in one across a call would cost an 80-bit store, the dearest step here.
template <int F>
[[gnu::always_inline]] inline long double FitValue(const ResidualAccumulator::Prepared& p, const long double& x,
                                                   const long double& lnx) {
  switch (F) {
    case 1: return (p.B * x) + p.A;
    case 2: return ((p.B * x) + p.A) + ((x * x) * p.C);
    case 3: return PowerWithLog(x, lnx, p.B) * p.A;
    case 4: return PowerWithLog(kEulerE, p.ln_a, p.B * x) * p.A;
    case 5: return (lnx * p.B) + p.A;
    case 6: return (p.B / x) + p.A;
    case 7: return xm::Exp(p.ln_a + ((p.B * x) * lnx));
    case 8: return PowerWithLog(p.B, p.ln_b, 1 / x);
    case 10: return 1 / ((p.B * x) + p.A);
    case 11: return 1 / (((p.B * x) + p.A) + ((x * x) * p.C));
    case 12: return xm::Exp(p.ln_b * x) * p.A;
    case 13: return xm::Exp(p.B / x) * p.A;
    case 14: return 1 / ((lnx * p.B) + p.A);
    case 15: return x / ((p.B * x) + p.A);
    case 16: return xm::Exp(p.ln_a + ((p.B / x) * lnx));
    case 17: return ((p.B * x) + p.A) + (p.C / (x * x));
    case 18: return xm::Exp(((p.B / x) + p.A) + (lnx * p.C));
    case 19: return (1 - (xm::Exp(-x) * p.B)) * p.A;
    case 20: return (xm::Sin(x + p.C) * p.B) + p.A;
    case 21: return xm::Exp(-((x - p.B) * (x - p.B)) / ((p.C * p.C) * 2)) * p.A;
    case 22: return ((p.B / x) + p.A) + (p.C / (x * x));
    case 23: return (PowerWithLog(p.B, p.ln_b, x) * p.A) * PowerWithLog(x, lnx, p.C);
    case 24: return 1 / ((((x + p.B) * (x + p.B)) * p.A) + p.C);
    case 25: return (PowerWithLog(p.B, p.ln_b, 1 / x) * p.A) * PowerWithLog(x, lnx, p.C);
    case 26: return xm::Exp(((lnx - p.B) * (lnx - p.B)) / p.C) * p.A;
    case 27: return (Power(x / p.B, p.C) * p.A) * xm::Exp(x / p.B);
    case 28: return (PowerWithLog(x, lnx, p.B) * p.A) * Power(1 - x, p.C);
    default: return 0;
  }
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
constexpr bool CallsNothing(int f) {
  return f == 1 || f == 2 || f == 5 || f == 6 || f == 10 || f == 11 || f == 14 || f == 15 || f == 17 ||
         f == 22 || f == 24;
}

// One fit's residuals over a block. Where the formula calls functions, the
// values of a stretch of pairs are computed first and their residuals added
// after, so that no running value has to be stored around every call.
template <int F>
void SweepFit(const ResidualAccumulator::Prepared& p, std::span<const DataPair> pairs, const long double* lnx) {
  FitResult& r = FitResults[F];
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
constexpr auto kSweeps = SweepTable(std::make_integer_sequence<int, kLastFit + 1>{});
constexpr auto kValues = ValueTable(std::make_integer_sequence<int, kLastFit + 1>{});

}  // namespace

ResidualAccumulator::ResidualAccumulator() {
  for (FitId f = kFirstFit; f <= kLastFit; ++f) {
    const FitResult& r = FitResults[static_cast<std::size_t>(f)];
    if (f == kPolynomialFit || r.Available != 1) continue;
    Prepared p{f, r.A, r.B, r.C, 0, 0, kSweeps[static_cast<std::size_t>(f)]};
    // The logarithms of coefficients and constants that Evaluate would take
    // for every pair, taken once.
    switch (f) {
      case 4: p.ln_a = xm::Ln(kEulerE); break;
      case 7: case 16: p.ln_a = xm::Ln(r.A); break;
      case 8: case 12: case 23: case 25: p.ln_b = xm::Ln(r.B); break;
      default: break;
    }
    if (UsesLnX(f)) needs_ln_x_ = true;
    fits_.push_back(p);
  }
}

long double ResidualAccumulator::Value(const Prepared& p, long double x, long double lnx) {
  return p.fit >= 1 && p.fit <= kLastFit ? kValues[static_cast<std::size_t>(p.fit)](p, x, lnx) : 0;
}

bool ResidualAccumulator::UsesLnX(FitId f) {
  return f == 3 || f == 5 || f == 7 || f == 14 || f == 16 || f == 18 || f == 23 || f == 25 || f == 26 ||
         f == 28;
}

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

void FinishStatistics(std::int32_t pairs, long double sum_y, long double sum_yy, const ShiftedSums* shifted) {
  BestCorrFit = 0;
  BestStdErrFit = 0;
  long double best_r = 0;
  long double best_se = 1E4000L;
  FitResult& poly = FitResults[kPolynomialFit];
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
    FitResult& r = FitResults[static_cast<std::size_t>(f)];
    const long double plain = syy == 0 ? 1 : sqrtl(fabsl(1 - fabsl(r.SumSqErr / syy)));
    // A fit that explains less than the mean has no correlation to show.
    r.Correlation = syy > 0 && r.SumSqErr > syy ? 0 : plain;
    r.StdError = pairs > 2 ? sqrtl(r.SumSqErr / (n - 2)) : 1;
    if (r.Available == 1) {
      if (plain > 10000) r.Available = 0;
      // NaN statistics fail both comparisons, so such a fit is never best.
      if (r.Correlation > best_r && r.Correlation <= 1.001L) {
        best_r = r.Correlation;
        BestCorrFit = f;
      }
      if (r.StdError < best_se) {
        best_se = r.StdError;
        BestStdErrFit = f;
      }
    }
  }
}

}  // namespace qx
