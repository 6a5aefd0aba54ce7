/*
 * Maps catalog indices to display texts: the two ranking labels are handled first, and every other
 * index falls through to the fit table's spec for that fit.
 */
#include "fit/fit_catalog.h"

#include <ostream>

#include "fit/fit_table.h"

namespace qx {

std::string_view FitName(int index) {
  if (index == kCorrelationLabel) return "Correlation";
  if (index == kStdErrorLabel) return "Standard Error";
  return Spec(FitOf(index)).name;
}

std::string_view FitEquation(int index) {
  if (index == kCorrelationLabel) return "R";
  if (index == kStdErrorLabel) return "\xE5";  // sigma in code page 437
  return Spec(FitOf(index)).equation;
}

// A fit whose spec leaves a_in_curve clear reports 0, whatever its coefficient count.
int FixedCoefficientCount(FitId fit) {
  const FitSpec& spec = Spec(fit);
  return spec.a_in_curve ? spec.coefficients : 0;
}

std::ostream& operator<<(std::ostream& out, FitId fit) { return out << Number(fit); }

}  // namespace qx
