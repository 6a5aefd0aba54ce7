/*
 * Builds the text of the Select Fit list from the session: one fixed-width line per fit, marked
 * for the best correlation and the best standard error and with N/A when the fit is unavailable.
 * It also gives the equation and note lines for the focused entry and the outcome of choosing an
 * entry. List indices are 0-based, while FitOf and FitEquation take index + 1.
 */
#include "analysis/fit_list.h"

#include <algorithm>

#include "fit/fit_results.h"
#include "fit/solve_review.h"

namespace qx {

namespace {

constexpr char kSigma = '\xE5';
constexpr std::size_t kNameColumn = 2;
constexpr std::size_t kUnavailableColumn = 27;

}  // namespace

std::string FitListLine(const FitSession& session, FitId fit) {
  std::string line(kFitListLineWidth, ' ');
  if (fit == session.BestCorrFit) line[0] = 'R';
  if (fit == session.BestStdErrFit) line[1] = kSigma;
  const std::string_view name = FitName(fit);
  // The name is cut to the 30 characters after the two marker columns, so the line keeps its 32
  // characters.
  std::copy_n(name.begin(), std::min(name.size(), line.size() - kNameColumn), line.begin() + kNameColumn);
  // N/A goes into 0-based columns 27..29 whatever the name left there.
  if (session.FitResults[static_cast<std::size_t>(fit)].Available != 1) line.replace(kUnavailableColumn, 3, "N/A");
  return line;
}

std::vector<std::string> FitListLines(const FitSession& session) {
  std::vector<std::string> lines;
  for (FitId f = kFirstFit; f <= kLastFit; ++f) lines.push_back(FitListLine(session, f));
  return lines;
}

std::string EquationLine(int index) { return "  " + std::string(FitEquation(index + 1)); }

std::string FitNoteLine(const FitSession& session, int index) {
  const FitId fit = FitOf(index + 1);
  // An index that maps to no fit gives an empty note.
  if (fit < kFirstFit || fit > kLastFit) return {};
  const FitResult& r = session.FitResults[static_cast<std::size_t>(fit)];
  switch (session.FitSolveMethods[static_cast<std::size_t>(fit)]) {
    case SolveMethod::kConditioned:
      // A conditioned solve gets a note only when the fit has an answer; an unavailable
      // conditioned fit shows nothing.
      if (r.Available == 1) return "Centred x: the plain solve lost accuracy";
      break;
    case SolveMethod::kIllConditioned:
      // The polynomial keeps its previous coefficients when a new order has
      // no answer; its line still leads to the set-up.
      if (r.Available != 1) return "N/A: too ill-conditioned for an answer";
      break;
    case SolveMethod::kClassic:
      break;
  }
  return {};
}

FitChoice ChooseFit(const FitSession& session, int index) {
  const FitId fit = FitOf(index + 1);
  // Availability is tested before the polynomial case, so an unavailable polynomial also yields
  // kUnavailable.
  if (fit < kFirstFit || fit > kLastFit || session.FitResults[static_cast<std::size_t>(fit)].Available != 1) {
    return FitChoice::kUnavailable;
  }
  return fit == kPolynomialFit ? FitChoice::kPolynomialSetup : FitChoice::kShowGraph;
}

}  // namespace qx
