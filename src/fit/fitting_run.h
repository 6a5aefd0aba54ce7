#pragma once
// The fitting run: all fixed fits of the catalog fitted to one data file in
// two streaming passes.
//
// Fills the session's FitResults and the run-wide values (PairCount, the
// data ranges, the best fits, FitsDone, FittedFile) and leaves the first
// pass's sums in its LastRunSums.

#include <string>

#include "data/data_file.h"
#include "fit/fit_progress.h"
#include "fit/fit_session.h"

namespace qx {

enum class FitRunOutcome {
  Completed,  // FitsDone is true
  Aborted,    // the break request stopped the run; FitsDone is false
};

// Runs both passes over `file_name`, into `session`. A file that cannot be opened or read,
// or that changes or is replaced between or during the passes, throws
// DataFileError after the progress display has been closed; FitsDone is
// then false and the results must not be used.
//
// With `threads` 2 a second thread shares the work on each block; the
// results, the availability of every fit and the exception record and range
// flag left behind are the same to the bit as with 1. The progress display
// and the break request are served on the calling thread only. Without
// `threads`, the run uses FitRunThreads().
FitRunOutcome PerformFits(FitSession& session, const std::string& file_name, FitProgress& progress);
FitRunOutcome PerformFits(FitSession& session, const std::string& file_name, FitProgress& progress, int threads);

// The number of threads a run uses unless told: 1 (the default) or 2. Set
// once by the program at start-up; values are clamped to 1..2.
void SetFitRunThreads(int threads);
int FitRunThreads();

}  // namespace qx
