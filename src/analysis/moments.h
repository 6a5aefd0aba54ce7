#pragma once
// Moments of the measured values y and of the fitted values y' = f(x) over
// all pairs of the data file: mean, sample variance, standard deviation,
// mean absolute deviation, skewness and excess kurtosis, in five streaming
// passes (one per group), so the panel can show each group as it is done.

#include <array>
#include <cstdint>
#include <string>

#include "fit/fit_catalog.h"
#include "analysis/text_page.h"
#include "fit/fit_session.h"

namespace qx {

// A statistic that may have no value: the variance of a single pair, the
// skewness of values without spread, anything of an empty file.
struct Moment {
  bool defined = false;
  long double value = 0;
};

struct ColumnMoments {
  Moment mean, variance, std_dev, mean_abs_dev, skew, kurt;
};

struct MomentsResult {
  std::int32_t pairs = 0;
  ColumnMoments y;       // measured
  ColumnMoments fitted;  // y' = Evaluate(fit, x)
};

inline constexpr int kMomentPasses = 5;
inline constexpr int kMomentsBlockPairs = 2000;

// Told after each pass; `moments` holds the results of passes 1..pass.
class MomentsProgress {
 public:
  virtual ~MomentsProgress() = default;
  virtual void PassDone(int /*pass*/, const MomentsResult& /*moments*/) {}
};

// Loads CurrentFit for `fit` and reads `data_file` five times in blocks of
// 2000 pairs. Variance divides by N − 1; the mean absolute deviation, the
// skewness and the kurtosis by N; skewness and kurtosis standardise with the
// N − 1 standard deviation; 3 is taken off the kurtosis.
//
// Values without spread: when every value of a column is the same (and N ≥
// 2), its variance, standard deviation and mean absolute deviation are 0
// and its skewness and kurtosis are undefined (they would divide by 0). With
// N = 1 the mean and the mean absolute deviation (0) are defined and the rest
// is not; with N = 0 nothing is. Other arithmetic trouble (an overflowing y')
// is shown as the arithmetic gives it. Throws DataFileError when the file
// cannot be read.
MomentsResult ComputeMoments(FitSession& session, const std::string& data_file, FitId fit, MomentsProgress& progress);

// The panel: cursor shown, blue background, the frame (1,1)-(80,24) with
// "Calculating...." on its first row.
TextPage MomentsPage();

// The rows the panel shows once `passes` passes are done (rows 4..15 of the
// frame's interior, two per statistic: y then y'): each label at column 1
// and right behind it the value in 23-wide scientific form, or kUndefined
// right-aligned in the same 23 columns.
inline constexpr const char* kUndefinedMoment = "Undefined";
std::vector<PlacedText> MomentRows(const MomentsResult& moments, int passes);

// The text of one value as the panel shows it.
std::string MomentText(const Moment& m);

}  // namespace qx
