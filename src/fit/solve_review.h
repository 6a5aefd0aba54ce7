#pragma once
// The check that every fixed fit's classic solve (raw sums, cofactor
// inverse) still means something, and the well-conditioned answer where it
// does not.
//
// Rule: for the fits whose basis is 1, x[, x^2] the system is solved a second
// time from the sums about the first pair (ShiftedSums) by equilibrated
// pivoted elimination. Where the classic coefficients agree with that answer
// to 10 digits they are kept untouched; where they do not (or the classic
// solve failed although the shifted system is sound) the shifted answer
// replaces them. For the other bases the condition of the equilibrated
// normal matrix is estimated; from kDoubtfulCondition on (or where the
// classic solve failed) the fit is doubtful: an extra pass over the data
// (CentredRefit) solves it again with its basis functions centred about
// their means, and settles it. Until then a fit from kMeaningfulCondition on,
// whose answer would have fewer than 6 correct digits, is unavailable.

#include <array>
#include <cstdint>
#include <string>

#include "fit/fit_catalog.h"
#include "fit/fit_sums.h"

namespace qx {

enum class SolveMethod : std::uint8_t {
  kClassic,         // the classic answer stands (or the fit failed as before)
  kConditioned,     // the well-conditioned answer replaced it
  kIllConditioned,  // no meaningful answer: the fit is unavailable
};

struct FitSession;

// The classic solve of a doubtful fit, as the centred refit needs it to
// judge: its verdict, its solution and the condition estimate.
struct DoubtfulFit {
  bool doubtful = false;
  std::uint8_t available = 0;
  long double c[3] = {};
  long double condition = 0;
  long double sum_basis[3] = {};  // the first pass's sums of the basis values
  long double sum_t = 0;          // and of the transformed y
};

// From this condition estimate on the classic answer may have lost more than
// 11 of its digits (condition * 2^-64 above 5e-12).
inline constexpr long double kDoubtfulCondition = 1e8L;

// Reviews the classic solution c (k = 2 or 3 values) of fit `fit`, solved
// from `sums` of `n` pairs; `available` is the classic solve's verdict. May
// replace c, and set or clear `available`; records the method, and a
// doubtful solve, in `session`.
void ReviewFixedSolution(FitSession& session, FitId fit, const FitSums& sums, long double n, long double* c, std::uint8_t& available);

// The one line that screens, reports and summaries show for a fit whose
// answer did not come from the classic solve; empty for kClassic.
std::string SolveMethodLine(SolveMethod method);

}  // namespace qx
