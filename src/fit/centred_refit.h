#pragma once
// The second look at fits whose classic solve is in doubt (DoubtfulFits):
// one more streaming pass over the data, in blocks and in file order, that
// takes each such fit's normal equations with its basis functions and its
// transformed y centred about their means. Far from zero (x = 1e6 + t for
// 1/x or ln x) the raw sums cancel each other; the centred ones do not.
//
// The centred system is solved by equilibrated pivoted elimination and
// turned back into the fit's own coefficients. Classic coefficients that
// agree with it to 10 digits are kept untouched; otherwise the centred answer
// replaces them (also where the classic solve failed). Where even the
// centred answer means nothing (its estimated relative error, from the
// condition of the centred system and the rounding of the centred values,
// reaches kMeaningfulError) a fit that the classic solve could not answer
// meaningfully either is unavailable; one it could keeps its classic answer.

#include <span>
#include <vector>

#include "data/data_pair.h"
#include "fit/fit_catalog.h"
#include "fit/fit_session.h"

namespace qx {

class CentredRefit {
 public:
  // Centres from the first pass's sums (kept in the session's DoubtfulFits)
  // over its PairCount pairs.
  explicit CentredRefit(FitSession& session);
  bool Wanted() const { return !problems_.empty(); }
  void Accumulate(std::span<const DataPair> pairs);
  // Settles every doubtful fit in the session's FitResults and FitSolveMethods.
  void Finish();

 private:
  struct Problem {
    FitId fit = FitId::None;
    int k = 0;
    long double centre[3] = {};  // of the basis values; centre[0] = 0
    long double centre_t = 0;
    long double gram[9] = {};
    long double rhs[3] = {};
    long double extent[3] = {};  // the largest |basis value|
    bool outside = false;        // some pair outside the fit's domain
  };
  long double RelativeError(const Problem& p, long double condition) const;

  FitSession& session_;
  std::vector<Problem> problems_;
};

// The largest estimated relative error of an answer still reported.
inline constexpr long double kMeaningfulError = 1e-6L;

// The centre of one basis sum: sum / n where that is finite, else 0 (the
// solve stays exact about any centre; the mean only keeps it well scaled).
long double CentreOf(long double sum, long double n);

}  // namespace qx
