#pragma once
// Least-squares refinement of the fitted curves, with the uncertainties of
// their coefficients and criteria for comparing them.
//
// The fitting run solves most models on ln y or 1/y, which minimises
// something other than the squared residuals in y. Refinement starts from
// those coefficients and minimises the sum of squared residuals in y itself
// by Levenberg-Marquardt steps in extended precision, with the analytic
// derivatives of fit/model_gradient.h and coefficients scaled by the size of
// their columns. Every iteration is one streaming pass over the data file,
// in the same blocks as the fitting run; no pairs are held.
//
// The classic results are never changed: refinement results live in their
// own RefinedFit per fit, handed to whoever shows them.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/data_file.h"
#include "fit/fit_catalog.h"
#include "fit/fit_session.h"
#include "fit/model_gradient.h"

namespace qx {

enum class RefineOutcome : std::uint8_t {
  kNotRun,         // no refinement asked for (the entry is empty)
  kConverged,      // the stopping rule was met
  kNotConverged,   // the iteration cap was reached first; the best point is kept
  kNotApplicable,  // nothing was refined; `reason` says why
};

struct RefineOptions {
  // Passes over the data after the one at the starting point.
  int max_iterations = 100;
  // Converged when a step lowers the SSR by at most ssr_tolerance of it and
  // its linearisation promised no more, or when a step moves no coefficient
  // by more than step_tolerance of itself; a step that makes nothing better
  // ends the refinement on the same terms (the minimum is then found to the
  // precision of the arithmetic).
  long double ssr_tolerance = 1e-15L;
  long double step_tolerance = 1e-12L;
};

struct RefinedFit {
  FitId fit = FitId::None;
  RefineOutcome outcome = RefineOutcome::kNotRun;
  std::string reason;   // kNotApplicable: why
  int iterations = 0;   // passes after the first
  int count = 0;        // coefficients, as fit/model_gradient.h orders them
  std::array<long double, kMaxModelCoefficients> start{};
  std::array<long double, kMaxModelCoefficients> coef{};

  std::int64_t pairs = 0;
  long double start_ssr = 0;  // at the classic coefficients
  long double ssr = 0;
  long double max_error = 0;  // largest |y - f(x)| at the result

  long double residual_sd = 0;  // sqrt(SSR / (n - p)); 0 unless n > p
  // Present when there are more pairs than coefficients and the Jacobian at
  // the result has full rank; otherwise every value below is 0.
  bool has_uncertainties = false;
  long double t_quantile = 0;   // Student t, 97.5 %, n - p degrees of freedom
  std::array<long double, kMaxModelCoefficients> std_error{};
  std::array<long double, kMaxModelCoefficients> lower{}, upper{};  // 95 % intervals
  // Row-major count x count.
  std::array<long double, kMaxModelCoefficients * kMaxModelCoefficients> correlation{};

  // Present when refined, whatever the uncertainties.
  long double r2 = 0, adjusted_r2 = 0;
  bool has_criteria = false;  // n > p + 2 and SSR > 0
  long double aicc = 0, bic = 0;

  bool Refined() const {
    return outcome == RefineOutcome::kConverged || outcome == RefineOutcome::kNotConverged;
  }
  long double Correlation(int i, int j) const {
    return correlation[static_cast<std::size_t>(i * count + j)];
  }
  // "converged in 5 iterations", "not converged after 100 iterations",
  // "not applicable: pole inside the data range".
  std::string OutcomeText() const;
};

// Index 1..28 by FitId; entry 0 unused.
using RefinedFits = std::array<RefinedFit, kFitCount + 1>;

// The letter shown for coefficient `index` of `fit`: 'B' for fit 8's only
// one, A, B, C, ... otherwise.
char CoefficientLetter(FitId fit, int index);

// Refines `fit` starting from `start` (its coefficients as the curve uses
// them). Throws DataFileError when the file cannot be read, or is not the
// file `expected` (when given), or changes between the passes.
RefinedFit RefineFit(const std::string& file_name, FitId fit, std::span<const long double> start,
                     const RefineOptions& options = {}, const FileIdentity* expected = nullptr);

// Every fit of the session's last fitting run (FitResults, and PolyCoef for fit 9),
// each from its classic coefficients, in shared passes over the file; fits
// unavailable there are kNotApplicable. `fits` limits the work to those
// listed (the others stay kNotRun). The floating-point exception record and
// the range flag are left as they were found.
RefinedFits RefineClassicFits(const FitSession& session, const std::string& file_name, std::span<const FitId> fits,
                              const RefineOptions& options = {}, const FileIdentity* expected = nullptr);
RefinedFits RefineClassicFits(const FitSession& session, const std::string& file_name, const RefineOptions& options = {},
                              const FileIdentity* expected = nullptr);

}  // namespace qx
