#pragma once
// The fitting run: all fixed fits of the catalog fitted to one data file in
// two streaming passes.
//
// Fills FitResults and the run-wide values (PairCount, the data ranges, the
// best fits, FitsDone) and leaves the first pass's sums in LastRunSums.

#include <string>

#include "fit/fit_progress.h"

namespace qx {

enum class FitRunOutcome {
  Completed,  // FitsDone is true
  Aborted,    // the break request stopped the run; FitsDone is false
};

// Runs both passes over `file_name`. A file that cannot be opened or read
// throws DataFileError after the progress display has been closed; FitsDone
// is then false and the results must not be used.
FitRunOutcome PerformFits(const std::string& file_name, FitProgress& progress);

}  // namespace qx
