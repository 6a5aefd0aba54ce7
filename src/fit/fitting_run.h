#pragma once
// The fitting run: all fixed fits of the catalog fitted to one data file in
// two streaming passes.
//
// Fills FitResults and the run-wide values (PairCount, the data ranges, the
// best fits, FitsDone) and leaves the first pass's sums in LastRunSums.

#include <string>

#include "data/data_file.h"
#include "fit/fit_progress.h"

namespace qx {

enum class FitRunOutcome {
  Completed,  // FitsDone is true
  Aborted,    // the break request stopped the run; FitsDone is false
};

// Runs both passes over `file_name`. A file that cannot be opened or read,
// or that changes or is replaced between or during the passes, throws
// DataFileError after the progress display has been closed; FitsDone is
// then false and the results must not be used.
FitRunOutcome PerformFits(const std::string& file_name, FitProgress& progress);

// The data file as the last run found it: a later reader that must describe
// the same pairs (the batch summary) opens it with this identity.
extern FileIdentity FittedFile;

}  // namespace qx
