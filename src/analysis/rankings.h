#pragma once
// The ranking lists, "Best Correlation Coefficient" and "Best Standard
// Error": every available fit but the polynomial, in order of quality; and
// "Best AICc": every fit but the polynomial that least squares in y refined
// (refine.h), smallest corrected Akaike criterion first.

#include <string>
#include <vector>

#include "analysis/refine.h"
#include "fit/fit_catalog.h"
#include "fit/fit_session.h"

namespace qx {

enum class RankingMode {
  kCorrelation = 0,    // descending R; an R of 1.0001 or more counts as 0
  kStandardError = 1,  // ascending standard error
  kAicc = 2,           // ascending AICc of the refined fits
};

struct RankingItem {
  FitId fit;
  long double value;
};

// The window's title for the mode.
std::string RankingTitle(RankingMode mode);

// The ranked items. Ties keep increasing FitId order. Fit 9 is never ranked.
// kAicc ranks nothing here: its items come from RankRefinedFits.
std::vector<RankingItem> RankFits(const FitSession& session, RankingMode mode);

// The refined fits (converged or not) that have an AICc, smallest first.
std::vector<RankingItem> RankRefinedFits(const RefinedFits& refined);

// The 51 display lines: for each item six blanks, the name padded to 30,
// a blank and FormatScaled(value, −32000); a single blank for the rest.
inline constexpr int kRankingLines = 51;
inline constexpr int kRankingViewColumns = 120;
std::vector<std::string> RankingLines(const std::vector<RankingItem>& items);

}  // namespace qx
