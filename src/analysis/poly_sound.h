#pragma once
// The polynomial by normal equations, checked against a well-conditioned
// fit of the same data and replaced by it where the classic solve has lost
// its accuracy.
//
// The check reads the data file twice more, in blocks and in file order: once
// for the range of x, once to build the least-squares problem in
// w = (x - centre) / half-range by Givens rotations, in extended precision.
// Its solution, turned back into coefficients of x, is compared with the
// classic one; they must agree to 10 digits in every coefficient (a
// coefficient whose term is below a millionth of the largest term is
// compared at that size). Agreeing classic coefficients are kept untouched.

#include <string>

#include "fit/fit_session.h"
#include "fit/solve_review.h"

namespace qx {

struct PolyFitOutcome {
  bool fitted = false;  // PolyCoef holds the new polynomial
  SolveMethod method = SolveMethod::kClassic;
};

// PolyFitMatrix(n), then the check. When neither solve gives a meaningful
// answer PolyCoef keeps the previous polynomial and the outcome says
// kIllConditioned. Records the method in FitSolveMethods[9]. Throws
// DataFileError when the file cannot be read.
PolyFitOutcome FitPolynomialSoundly(FitSession& session, const std::string& data_file, int n);

}  // namespace qx
