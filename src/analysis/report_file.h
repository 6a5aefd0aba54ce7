#pragma once
// The text report (viewer key P): the fit's equation, coefficients and
// statistics and the table of x, y and y' of every pair, written to the
// first free k.PRN (k = 1, 2, 3, …) of a directory, the current one in the
// program. Lines end in CR LF. For fit 9 the viewer runs PolyStatsPass
// first when the statistics are not ready.

#include <filesystem>
#include <stdexcept>
#include <string>

#include "analysis/refine.h"
#include "fit/fit_catalog.h"
#include "fit/fit_session.h"

namespace qx {

// The report file cannot be created or written. what() names the file and
// the reason, fit to show to the user.
class ReportFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ReportOutcome {
  std::filesystem::path path;  // the k.PRN written
  bool table_written = false;  // false: the data file could not be opened,
                               // the report holds its header part only
};

// The first name k.PRN (k from 1, decimal without leading zeros) for which
// nothing of that name exists in `dir`.
std::string NextReportName(const std::filesystem::path& dir);

// Everything before the pair table: name, seven blanks and equation; a blank
// line; the coefficient lines (polynomial: letter " : " value; other fits
// "A : ", "B : " and for three-coefficient fits "C : "; values in 23-wide
// scientific form); the three statistics; a blank line and the column
// heading.
std::string ReportHeader(const FitSession& session, FitId fit);

// One table line: x, y and y', each as FormatStatistic, three blanks between.
std::string ReportRow(long double x, long double y, long double fitted);

// Writes the report of `fit` into a new k.PRN in `dir` (never replacing an
// existing file), loading CurrentFit for the fit. After the pair table comes
// the fit refined by least squares in y (refine_text.h): `refined` when
// given, else refined here from the classic coefficients. When `data_file`
// cannot be opened the report keeps its header part only. Throws ReportFileError when
// the report cannot be created or written, and DataFileError when the data
// file fails while being read; a report left incomplete is removed then.
ReportOutcome WriteReportFile(FitSession& session, FitId fit, const std::string& data_file,
                              const std::filesystem::path& dir = std::filesystem::path("."),
                              const RefinedFit* refined = nullptr);

}  // namespace qx
