#pragma once
// The state of one fitting session: the results of the last fitting run and
// everything read with them.
//
// The fitting run (PerformFits), the polynomial fit and the centred refit
// write it; the summaries, rankings, reports, the graph viewer and the shell
// read it. The program keeps one for its lifetime and hands it to the code
// that needs it; a test makes its own, so no test sees another's results.
// Readers test FitsDone (and each fit's Available) before using the rest.

#include <array>
#include <cstdint>

#include "data/data_file.h"
#include "fit/evaluate.h"
#include "fit/fit_id.h"
#include "fit/fit_results.h"
#include "fit/fit_sums.h"
#include "fit/solve_review.h"

namespace qx {

struct FitSession {
  FitResultTable FitResults{};
  std::int32_t PairCount = 0;
  long double XMin = 0, XMax = 0, YMin = 0, YMax = 0;  // maxima never below 0
  FitId BestCorrFit = FitId::None;                    // FitId::None = none
  FitId BestStdErrFit = FitId::None;                  // FitId::None = none
  bool FitsDone = false;                              // results belong to the current data

  // The sums of the last run (cleared at its start).
  FitSums LastRunSums{};
  // The data file as the last run found it: a later reader that must
  // describe the same pairs (the batch summary) opens it with this identity.
  FileIdentity FittedFile{};

  // Per FitId, for the last fitting run (fit 9: the last polynomial fit).
  std::array<SolveMethod, 30> FitSolveMethods{};
  // The classic solves in doubt, kept for the centred refit of the same run.
  std::array<DoubtfulFit, 30> DoubtfulFits{};

  // The coefficients Evaluate reads: callers load the fit they show.
  CoefficientSet CurrentFit{};
  // The polynomial fit's coefficients (fit/evaluate.h): zero until a
  // polynomial has been fitted.
  PolyCoefficients PolyCoef{};

  // The block size chosen last by a pass over the data; the Reduce command
  // reuses it. 1500 until a pass has run.
  std::uint16_t CurrentBlockPairs = 1500;

  // Copies A, B, C of `fit` into CurrentFit; a number outside 1..29 loads zeros.
  void LoadCurrentFit(FitId fit);

  // y' of `fit` at x from CurrentFit (and PolyCoef for fit 9).
  long double Evaluate(FitId fit, long double x) const { return qx::Evaluate(fit, CurrentFit, PolyCoef, x); }

  // True when the data ranges of the last run show constant x or y.
  bool XDataConstant() const { return XMax == XMin; }
  bool YDataConstant() const { return YMax == YMin; }

  // Marks every fit classic and forgets the doubtful solves.
  void ClearSolveMethods();
};

}  // namespace qx
