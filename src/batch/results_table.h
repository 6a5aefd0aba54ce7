#pragma once
// The results of a fitting run as a table for other programs: CSV or JSON,
// one row (object) per fit, numbers at full extended precision.
//
// Columns, in this order: number, name, equation, available (0/1), reason
// (why a fit is unavailable; empty when it is available), correlation,
// std_error, max_error, a, b, c. A value a fit does not have (its
// statistics when unavailable, B or C of a fit without them, A of the root
// fit) is an empty field in CSV and null in JSON.

#include <string>
#include <vector>

#include "fit/fit_catalog.h"
#include "fit/fit_session.h"

namespace qx {

struct ResultRow {
  FitId fit = FitId::None;
  bool available = false;
  std::string reason;
  bool has[6] = {};         // which of the values below the fit has
  long double values[6] = {};  // correlation, std_error, max_error, a, b, c
};

// The rows of `fits` from the session's FitResults and the sums of the last
// run. Constant data make every fit unavailable with that as the reason.
std::vector<ResultRow> CollectResultRows(const FitSession& session, const std::vector<FitId>& fits);

// The shortest decimal text that strtold reads back to the same bits
// (at most 21 significant digits); "nan", "inf", "-inf" when not finite.
std::string RoundTripText(long double v);

// The whole CSV text: a header row, then one row per fit; lines end in LF.
std::string ResultsCsv(const std::vector<ResultRow>& rows);

// The whole JSON document: {"file": ..., "pairs": n, "fits": [ {...}, ... ]}.
// Non-finite values are null, as JSON has no form for them.
std::string ResultsJson(const std::vector<ResultRow>& rows, const std::string& file_name, long pairs);

}  // namespace qx
