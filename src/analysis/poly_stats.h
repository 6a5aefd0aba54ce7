#pragma once
// Fit 9's correlation, standard error and maximum error, from one pass over
// the data file with the session's PolyCoef. The graph viewer runs it when it
// first needs them (coefficients panel, text report) after a polynomial fit.

#include <cstdint>
#include <string>

#include "analysis/text_page.h"
#include "fit/fit_session.h"

namespace qx {

// Receives the progress of the pass; the viewer draws it into the page of
// PolyStatsPage().
class PolyStatsProgress {
 public:
  virtual ~PolyStatsProgress() = default;
  // After each block (an empty final block included): clear the interior of
  // the progress frame and write `line` there.
  virtual void BlockDone(const PlacedText& /*line*/) {}
};

// The page before the pass: the title frame with "OBTAINING POLYNOMIAL
// COEFFICIENTS" and the progress frame with "0% complete" (yellow on blue,
// cursor hidden).
TextPage PolyStatsPage();

// What the page shows after the pass, before the viewer waits for a key and
// returns to graphics: "Press any key ... " on the whole screen.
TextSection PolyStatsDonePrompt();

// The progress line after `done` of `pairs` pairs: done / pairs · 100 with
// one decimal, at least 3 wide, then " % complete".
PlacedText PolyStatsProgressLine(std::int64_t done, std::int32_t pairs);

struct PolyStats {
  long double Correlation = 0;
  long double StdError = 0;
  long double MaxError = 0;
  long double SumSqErr = 0;
};

// Reads `data_file` in blocks of BlockPairs (and sets the session's
// CurrentBlockPairs), evaluating fit 9 with the session's PolyCoef, and stores the results in fit
// 9's entry of FitResults; the viewer then marks its statistics as ready.
// R is 1 when the y values of the last fitting run have no spread (SST = 0),
// 0 when the polynomial is worse than the mean (SSE > SST). The standard
// error divides by N − 2 (1 when N ≤ 2). Throws DataFileError when the file
// cannot be read, leaving fit 9's statistics as they were.
PolyStats PolyStatsPass(FitSession& session, const std::string& data_file, PolyStatsProgress& progress);

}  // namespace qx
