#pragma once
// The "Select Fit" list: the lines of its list box, the equation line above
// it, and what choosing a line leads to. The dialog itself is the shell's.

#include <string>
#include <vector>

#include "fit/fit_catalog.h"
#include "fit/fit_session.h"

namespace qx {

inline constexpr int kFitListLineWidth = 32;
inline constexpr const char* kSelectFitTitle = "Select Fit";
inline constexpr const char* kFitUnavailableMessage = "Fit is unavailable";

// The list box line of `fit`, exactly 32 characters: column 1 "R" when it is
// BestCorrFit, column 2 the code page 437 sigma (0xE5) when it is
// BestStdErrFit, the name from column 3, and "N/A" in columns 28..30 when
// the fit is not available.
std::string FitListLine(const FitSession& session, FitId fit);

// The 28 lines in FitId order (index i is fit i + 1).
std::vector<std::string> FitListLines(const FitSession& session);

// What the equation view shows while line `index` (0-based) has the focus:
// two blanks and the fit's equation text. Before any focus it shows fit 1's.
std::string EquationLine(int index);

// The line under the list while line `index` (0-based) has the focus: why
// the fit is unavailable, or that its answer came from the well-conditioned
// method; empty for a fit the classic solve answered. At most
// kFitNoteWidth characters.
inline constexpr int kFitNoteWidth = 43;
std::string FitNoteLine(const FitSession& session, int index);

// What choosing line `index` (0-based) of the list leads to.
enum class FitChoice {
  kUnavailable,     // error box kFitUnavailableMessage; the list stays open
  kPolynomialSetup,  // RunPolySetup, then the graph when it returns true
  kShowGraph,       // the graph of the fit, then the list again
};
FitChoice ChooseFit(const FitSession& session, int index);

}  // namespace qx
