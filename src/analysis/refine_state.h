#pragma once
// One fit's Levenberg-Marquardt iteration as a state that is fed one pass
// over the data at a time, so that the refinements of many fits share
// their passes. Private to the refinement.

#include <cstdint>
#include <span>

#include "analysis/refine.h"
#include "analysis/refine_linear.h"
#include "data/data_pair.h"

namespace qx::refine {

// What the first pass learns of the data themselves.
struct DataSummary {
  std::int64_t pairs = 0;
  long double x_min = 0, x_max = 0;
  long double y0 = 0;              // the first y, about which the sums below are taken
  long double sum_dy = 0, sum_dy2 = 0;
  void Add(std::span<const DataPair> block);
  long double SpreadOfY() const;  // sum of (y - mean y)^2
};

class FitRefinement {
 public:
  FitRefinement(FitId fit, std::span<const long double> start, const RefineOptions& options);

  bool Active() const { return active_; }
  // Adds the residuals and derivatives of a block at the point being tried.
  void Accumulate(std::span<const DataPair> block);
  // After a whole pass: takes or refuses the point tried, and either names
  // the next point to try or ends the refinement.
  void FinishPass(const DataSummary& data);
  const RefinedFit& Result() const { return result_; }

 private:
  struct Sums {
    long double ssr = 0;
    Matrix jtj{};
    Vector jtr{};
    bool finite = true;
  };
  void Stop(RefineOutcome outcome, const std::string& reason = "");
  void StartAt(const DataSummary& data);
  bool ProposeStep(const DataSummary& data);
  void Finish(const DataSummary& data);
  long double StepSize(const Vector& from, const Vector& to) const;

  FitId fit_;
  int p_;
  RefineOptions options_;
  bool active_ = true;
  bool first_pass_ = true;
  long double lambda_ = 1e-3L;
  long double predicted_ = 0;  // the SSR decrease the step under way promises
  Vector point_{};  // the best point so far
  Vector trial_{};  // the point of the pass under way
  Sums best_;       // sums at point_
  Sums pass_;       // sums at trial_
  RefinedFit result_;
};

}  // namespace qx::refine
