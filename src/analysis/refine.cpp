/*
 * Sets up and drives refinement of the fitted curves. RefineFit refines one fit from given
 * coefficients. RefineClassicFits takes its starting points from the session's classic results
 * through ClassicStart and refines every requested fit together. Both use RunPasses, which reopens
 * the file on each pass and feeds every block to each still-active FitRefinement. On the first
 * pass it also fills a DataSummary and records the file identity that later passes are checked
 * against. QuietArithmetic puts the FPU exception record and range flag back on leaving either
 * entry point.
 */
#include "analysis/refine.h"

#include <memory>
#include <optional>
#include <vector>

#include "analysis/refine_state.h"
#include "fit/fit_results.h"
#include "fit/evaluate.h"
#include "fit/fit_table.h"
#include "numerics/ext_math.h"
#include "numerics/fpu_guard.h"

namespace qx {
namespace {

using refine::DataSummary;
using refine::FitRefinement;

// The classic coefficients of `fit` as its curve uses them; none when the
// last fitting run left the fit unavailable.
std::optional<std::vector<long double>> ClassicStart(const FitSession& session, FitId fit) {
  const FitResult& r = session.FitResults[static_cast<std::size_t>(fit)];
  // Only an Available of exactly 1 gives a starting point.
  if (r.Available != 1) return std::nullopt;
  if (fit == kPolynomialFit) {
    // PolyCoef[0] holds the coefficient count as a number and the coefficients follow from index
    // 1; for example, PolyCoef[0] = 5 takes PolyCoef[1..5], subject to ModelCoefficientCount.
    const int n = ModelCoefficientCount(fit, RoundClampInt(session.PolyCoef[0]));
    if (n < 1) return std::nullopt;
    return std::vector<long double>(session.PolyCoef.begin() + 1, session.PolyCoef.begin() + 1 + n);
  }
  // A curve without A uses B alone as its start.
  if (!Spec(fit).a_in_curve) return std::vector<long double>{r.B};
  if (ModelCoefficientCount(fit) == 3) return std::vector<long double>{r.A, r.B, r.C};
  return std::vector<long double>{r.A, r.B};
}

// Passes over the file until every refinement has ended. Each pass opens
// the file, reads it in the fitting run's blocks, and closes it.
void RunPasses(const std::string& file_name, std::vector<FitRefinement>& work, const FileIdentity* expected) {
  // DataSummary is filled only on the first pass; every later FinishPass reuses it.
  DataSummary data;
  FileIdentity identity;
  bool first = true;
  auto active = [&] {
    for (const FitRefinement& w : work)
      if (w.Active()) return true;
    return false;
  };
  // With no active refinement, for example when every requested fit was unavailable, the file is
  // never opened.
  while (active()) {
    // The first pass checks against `expected`, which may be null; later passes check against the
    // identity recorded on the first, so a file changed between passes is caught.
    DataFileReader reader(file_name, first ? expected : &identity);
    if (first) identity = reader.Identity();
    ReadAllBlocks(reader, BlockPairs(reader.PairCount()), [&](std::span<const DataPair> block) {
      if (first) data.Add(block);
      for (FitRefinement& w : work)
        if (w.Active()) w.Accumulate(block);
      return true;
    });
    for (FitRefinement& w : work)
      if (w.Active()) w.FinishPass(data);
    first = false;
  }
}

// Refinement evaluates curves far from where anyone looks at them: what it
// raises is nobody else's business.
class QuietArithmetic {
 public:
  // Captures the state on entry and restores it in the destructor, which also runs when a
  // DataFileError leaves the scope.
  QuietArithmetic() : pending_(PendingFpuExceptions()), range_(ExpRangeFlag) {}
  ~QuietArithmetic() {
    SetFpuExceptions(pending_);
    ExpRangeFlag = range_;
  }

 private:
  int pending_;
  bool range_;
};

}  // namespace

std::string RefinedFit::OutcomeText() const {
  switch (outcome) {
    case RefineOutcome::kConverged:
      // For example, 1 gives "converged in 1 iteration" and 5 gives "converged in 5 iterations".
      return "converged in " + std::to_string(iterations) + (iterations == 1 ? " iteration" : " iterations");
    case RefineOutcome::kNotConverged:
      return "not converged after " + std::to_string(iterations) + (iterations == 1 ? " iteration" : " iterations");
    case RefineOutcome::kNotApplicable:
      return "not applicable: " + reason;
    case RefineOutcome::kNotRun:
      break;
  }
  return "not run";
}

char CoefficientLetter(FitId fit, int index) {
  // For example, a fit without A maps index 0 to 'B'; a fit with A maps index 2 to 'C'.
  return static_cast<char>('A' + (Spec(fit).a_in_curve ? 0 : 1) + index);
}

RefinedFit RefineFit(const std::string& file_name, FitId fit, std::span<const long double> start,
                     const RefineOptions& options, const FileIdentity* expected) {
  const QuietArithmetic quiet;
  std::vector<FitRefinement> work;
  work.emplace_back(fit, start, options);
  RunPasses(file_name, work, expected);
  // front() is the one refinement added above.
  return work.front().Result();
}

RefinedFits RefineClassicFits(const FitSession& session, const std::string& file_name, std::span<const FitId> fits,
                              const RefineOptions& options, const FileIdentity* expected) {
  const QuietArithmetic quiet;
  RefinedFits out;
  std::vector<FitRefinement> work;
  for (FitId f : fits) {
    // Ids outside the catalogue are skipped, so they stay kNotRun.
    if (f < kFirstFit || f > kLastFit) continue;
    RefinedFit& r = out[static_cast<std::size_t>(f)];
    r.fit = f;
    const std::optional<std::vector<long double>> start = ClassicStart(session, f);
    if (!start) {
      r.outcome = RefineOutcome::kNotApplicable;
      r.reason = "the fit is unavailable in the classic run";
      continue;
    }
    work.emplace_back(f, *start, options);
  }
  RunPasses(file_name, work, expected);
  // Results go back by their fit id; a fit listed twice is refined twice, and the later result
  // overwrites the earlier one.
  for (const FitRefinement& w : work) out[static_cast<std::size_t>(w.Result().fit)] = w.Result();
  return out;
}

RefinedFits RefineClassicFits(const FitSession& session, const std::string& file_name, const RefineOptions& options,
                              const FileIdentity* expected) {
  std::vector<FitId> all;
  // Lists every FitId in order; unavailable ones become kNotApplicable in the overload above.
  for (FitId f = kFirstFit; f <= kLastFit; ++f) all.push_back(f);
  return RefineClassicFits(session, file_name, all, options, expected);
}

}  // namespace qx
