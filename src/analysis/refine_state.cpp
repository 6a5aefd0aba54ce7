/*
 * Runs one fit's Levenberg-Marquardt refinement as a state driven from outside: for each pass the
 * caller feeds every data block to Accumulate, evaluated at trial_, and then calls FinishPass with
 * the DataSummary. The first FinishPass checks the start in StartAt; each later one compares the
 * pass's sums with best_, accepts or refuses trial_, moves lambda_ tenfold and either proposes the
 * next trial through ProposeStep or ends through Finish and Stop. Finish turns the sums at point_
 * into the RefinedFit statistics, and Stop clears active_.
 */
#include "analysis/refine_state.h"

#include <cmath>

#include "analysis/refine_poles.h"
#include "analysis/refine_statistics.h"

namespace qx::refine {

// Sums are taken of y - y0, so SpreadOfY cancels numbers of the data's spread rather than of y's
// full size.
void DataSummary::Add(std::span<const DataPair> block) {
  for (const DataPair& pair : block) {
    if (pairs == 0) {
      x_min = x_max = pair.x;
      y0 = pair.y;
    }
    if (pair.x < x_min) x_min = pair.x;
    if (pair.x > x_max) x_max = pair.x;
    const long double d = pair.y - y0;
    sum_dy += d;
    sum_dy2 += d * d;
    ++pairs;
  }
}

long double DataSummary::SpreadOfY() const {
  if (pairs == 0) return 0;
  // E.g. y = 10, 12, 14: d = 0, 2, 4, sum d = 6, sum d^2 = 20, spread = 20 - 36/3 = 8. Rounding
  // can make it slightly negative, hence the clamp at 0.
  const long double spread = sum_dy2 - (sum_dy * sum_dy) / static_cast<long double>(pairs);
  return spread > 0 ? spread : 0;
}

FitRefinement::FitRefinement(FitId fit, std::span<const long double> start, const RefineOptions& options)
    : fit_(fit), p_(static_cast<int>(start.size())), options_(options) {
  result_.fit = fit;
  result_.count = p_;
  // trial_ starts at the given coefficients, so the first pass evaluates the starting point.
  for (int i = 0; i < p_; ++i) trial_[i] = result_.start[i] = result_.coef[i] = start[i];
}

void FitRefinement::Accumulate(std::span<const DataPair> block) {
  std::array<long double, kN> g;
  const std::span<const long double> c(trial_.data(), static_cast<std::size_t>(p_));
  const std::span<long double> gradient(g.data(), static_cast<std::size_t>(p_));
  Sums& s = pass_;
  for (const DataPair& pair : block) {
    const long double r = pair.y - ModelValueAndGradient(fit_, pair.x, c, gradient);
    bool finite = std::isfinite(r);
    for (int i = 0; i < p_; ++i) finite = finite && std::isfinite(g[i]);
    // Such a pair stays out of the sums but marks the whole pass non-finite, so FinishPass refuses
    // the point or StartAt refuses the start.
    if (!finite) {
      s.finite = false;
      continue;
    }
    s.ssr += r * r;
    for (int i = 0; i < p_; ++i) {
      s.jtr[i] += g[i] * r;
      // Only the lower triangle of J'J is filled; refine_linear reads that half and ProposeStep
      // mirrors it.
      for (int j = 0; j <= i; ++j) s.jtj[i * kN + j] += g[i] * g[j];
    }
  }
}

void FitRefinement::Stop(RefineOutcome outcome, const std::string& reason) {
  result_.outcome = outcome;
  result_.reason = reason;
  active_ = false;
}

// The largest move of any coefficient against its own size; a coefficient
// at 0 must not move at all.
long double FitRefinement::StepSize(const Vector& from, const Vector& to) const {
  long double largest = 0;
  for (int i = 0; i < p_; ++i) {
    const long double move = fabsl(to[i] - from[i]);
    // E.g. from 2 to 2.001 gives 0.0005; any move away from 0 counts as infinite.
    const long double size = move == 0 ? 0 : (fabsl(from[i]) > 0 ? move / fabsl(from[i]) : INFINITY);
    if (!(size <= largest)) largest = size;
  }
  return largest;
}

void FitRefinement::FinishPass(const DataSummary& data) {
  // The first pass is at the start point; StartAt decides whether refining applies at all.
  if (first_pass_) {
    first_pass_ = false;
    StartAt(data);
    pass_ = {};
    return;
  }
  ++result_.iterations;
  const Sums tried = pass_;
  pass_ = {};
  // What the step promised, and how far it went: once both are below the
  // tolerances no further pass can tell one point from the next.
  const bool promise_spent = predicted_ <= options_.ssr_tolerance * best_.ssr;
  const bool step_small = StepSize(point_, trial_) <= options_.step_tolerance;
  // Accepted: point_ and best_ take the trial, and damping drops tenfold.
  if (tried.finite && tried.ssr < best_.ssr) {
    const bool drop_small = best_.ssr - tried.ssr <= options_.ssr_tolerance * best_.ssr;
    point_ = trial_;
    best_ = tried;
    lambda_ /= 10;
    // Stops on an exact fit, on both the actual and the promised decrease being negligible, or on
    // a negligible step.
    if (best_.ssr == 0 || (drop_small && promise_spent) || step_small) {
      Finish(data);
      Stop(RefineOutcome::kConverged);
      return;
    }
  } else {
    // Not even a step this small made anything better: the minimum is
    // found to the precision of the arithmetic.
    if (promise_spent || step_small) {
      Finish(data);
      Stop(RefineOutcome::kConverged);
      return;
    }
    // Refused: point_ stays and ProposeStep retries from it with ten times the damping.
    lambda_ *= 10;
  }
  if (result_.iterations >= options_.max_iterations) {
    Finish(data);
    Stop(RefineOutcome::kNotConverged);
    return;
  }
  if (!ProposeStep(data)) {
    Finish(data);
    Stop(RefineOutcome::kNotConverged);
  }
}

void FitRefinement::StartAt(const DataSummary& data) {
  result_.pairs = data.pairs;
  result_.start_ssr = pass_.ssr;
  const std::span<const long double> c(trial_.data(), static_cast<std::size_t>(p_));
  if (data.pairs < p_) return Stop(RefineOutcome::kNotApplicable, "fewer pairs than coefficients");
  if (PoleInside(fit_, c, data.x_min, data.x_max))
    return Stop(RefineOutcome::kNotApplicable, "pole inside the data range");
  if (!pass_.finite) return Stop(RefineOutcome::kNotApplicable, "the curve is not finite at every pair");
  point_ = trial_;
  best_ = pass_;
  Vector unused{};
  // The undamped solve only tests that J'J at the start is not singular; its solution is
  // discarded.
  if (!SolveDamped(p_, best_.jtj, best_.jtr, 0, unused))
    return Stop(RefineOutcome::kNotApplicable, "singular Jacobian");
  if (best_.ssr == 0) {
    Finish(data);
    return Stop(RefineOutcome::kConverged);
  }
  if (options_.max_iterations <= 0 || !ProposeStep(data)) {
    Finish(data);
    Stop(RefineOutcome::kNotConverged);
  }
}

// The next point to try: the damped step from the best point, damped
// further while it would not be finite or would bring a pole into the data.
bool FitRefinement::ProposeStep(const DataSummary& data) {
  // Each failed attempt leaves lambda_ ten times larger, up to 10^59 times its value at entry.
  for (int attempt = 0; attempt < 60; ++attempt, lambda_ *= 10) {
    Vector step{};
    if (!SolveDamped(p_, best_.jtj, best_.jtr, lambda_, step)) continue;
    bool moved = false, finite = true;
    for (int i = 0; i < p_; ++i) {
      trial_[i] = point_[i] + step[i];
      finite = finite && std::isfinite(trial_[i]);
      moved = moved || trial_[i] != point_[i];
    }
    if (!finite) continue;
    // A step too small to change any coefficient in long double gives no progress, so the
    // refinement ends.
    if (!moved) return false;
    // The decrease of the SSR the linearised model promises: 2 d'g - d'Ad.
    long double promise = 0;
    for (int i = 0; i < p_; ++i) {
      long double ad = 0;
      for (int j = 0; j < p_; ++j) ad += (j <= i ? best_.jtj[i * kN + j] : best_.jtj[j * kN + i]) * step[j];
      promise += step[i] * (2 * best_.jtr[i] - ad);
    }
    predicted_ = promise;
    const std::span<const long double> c(trial_.data(), static_cast<std::size_t>(p_));
    if (!PoleInside(fit_, c, data.x_min, data.x_max)) return true;
  }
  // On failure trial_ returns to point_.
  trial_ = point_;
  return false;
}

void FitRefinement::Finish(const DataSummary& data) {
  RefinedFit& r = result_;
  for (int i = 0; i < p_; ++i) r.coef[i] = point_[i];
  r.ssr = best_.ssr;
  const long double n = static_cast<long double>(data.pairs);
  const long double spread = data.SpreadOfY();
  r.r2 = spread > 0 ? 1 - r.ssr / spread : 0;
  // E.g. n = 10, p = 2, R2 = 0.9: 1 - 0.1 * 9 / 8 = 0.8875.
  r.adjusted_r2 = data.pairs > p_ ? 1 - (1 - r.r2) * (n - 1) / (n - p_) : 0;
  Criteria criteria;
  r.has_criteria = InformationCriteria(data.pairs, p_, r.ssr, criteria);
  if (r.has_criteria) {
    r.aicc = criteria.aicc;
    r.bic = criteria.bic;
  }
  const std::int64_t dof = data.pairs - p_;
  // Without spare degrees of freedom the standard deviation and uncertainties stay unset.
  if (dof <= 0) return;
  const long double variance = r.ssr / static_cast<long double>(dof);
  r.residual_sd = sqrtl(variance);
  Matrix inverse{};
  if (!Invert(p_, best_.jtj, inverse)) return;
  r.has_uncertainties = true;
  r.t_quantile = StudentT975(dof);
  for (int i = 0; i < p_; ++i) {
    // Standard error = sqrt(s^2 [(J'J)^-1]_ii); the t quantile widens it into the 95 % interval.
    r.std_error[i] = sqrtl(variance * inverse[i * kN + i]);
    r.lower[i] = r.coef[i] - r.t_quantile * r.std_error[i];
    r.upper[i] = r.coef[i] + r.t_quantile * r.std_error[i];
  }
  // The correlation matrix is stored with row stride p_, not kN.
  for (int i = 0; i < p_; ++i)
    for (int j = 0; j < p_; ++j)
      r.correlation[i * p_ + j] =
          i == j ? 1 : inverse[i * kN + j] / sqrtl(inverse[i * kN + i] * inverse[j * kN + j]);
}

}  // namespace qx::refine
