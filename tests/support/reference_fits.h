#pragma once
// The fitting run as the plain algorithm states it: every sum added pair by
// pair, every residual from Evaluate, one pair and one fit at a time, with no
// shortcut of any kind. The test of the fast run holds it to this bit for
// bit, and the benchmark measures the fast run against it.

#include <array>
#include <string>

#include "fit/fit_catalog.h"
#include "fit/fit_results.h"
#include "fit/fit_session.h"
#include "fit/fit_sums.h"

namespace qx::testing {

struct ReferenceResults {
  FitSums sums;
  std::array<FitResult, 30> fits{};
  FitId best_corr = qx::FitOf(0), best_std_err = qx::FitOf(0);
};

// Fits every fixed fit to `file_name`. Leaves the session's FitResults and
// run-wide values as the fitting run would and returns a copy of them.
ReferenceResults ReferenceFits(FitSession& session, const std::string& file_name);

}  // namespace qx::testing
