/*
 * Asks the shell for a number of coefficients, checks it, and fits fit 9 either by normal
 * equations (through FitPolynomialSoundly) or by divided differences. RunPolySetup drives the
 * flow. MaxOrder and OrderLabel shape the order dialog, and ParseOrder with the
 * kMinOrder..max_order check filters its text. RouteForOrder decides whether the method question
 * appears at all, and the two local fit helpers turn failed outcomes into error messages through
 * the same PolySetupUi.
 */
#include "analysis/poly_setup.h"

#include "analysis/poly_matrix.h"
#include "analysis/poly_newton.h"
#include "analysis/poly_sound.h"

namespace qx {

namespace {

// Caps the dialog's upper bound however many pairs the file has.
constexpr int kMaxOrderLimit = 19;
constexpr int kWaitAbove = 10;
constexpr const char* kNewtonPairCountMessage =
    "Divided Difference needs 1 to 25 pairs";

// The distinct-x check runs first, so too few different x values gives its own message without any
// fit being tried; an ill-conditioned outcome has its own message and every other failure is
// reported as singular.
bool FitByMatrix(FitSession& session, PolySetupUi& ui, const std::string& data_file, int n) {
  if (!HasDistinctX(data_file, n)) {
    ui.ShowError(kTooFewXMessage);
    return false;
  }
  const bool wait = NeedsWaitWindow(n);
  if (wait) ui.OpenWaitWindow(kWaitLine1, kWaitLine2);
  const PolyFitOutcome outcome = FitPolynomialSoundly(session, data_file, n);
  // The wait window is closed before any error message appears.
  if (wait) ui.CloseWaitWindow();
  if (!outcome.fitted)
    ui.ShowError(outcome.method == SolveMethod::kIllConditioned ? kIllConditionedMessage : kSingularMatrixMessage);
  return outcome.fitted;
}

bool FitByNewton(FitSession& session, PolySetupUi& ui, const std::string& data_file, int n) {
  switch (PolyFitNewton(session, data_file, n)) {
    case NewtonOutcome::kFitted:
      return true;
    case NewtonOutcome::kRepeatedX:
      ui.ShowError(kRepeatedXMessage);
      return false;
    case NewtonOutcome::kPairCountOff:
      ui.ShowError(kNewtonPairCountMessage);
      return false;
  }
  // Reached only for a NewtonOutcome outside the three cases above.
  return false;
}

}  // namespace

// For example, 7 pairs give 7 and 40 pairs give 19.
int MaxOrder(std::int32_t pair_count) { return pair_count <= kMaxOrderLimit ? static_cast<int>(pair_count) : kMaxOrderLimit; }

// For example, max_order 7 gives "Enter Order of Fit : 3 < x < 8".
std::string OrderLabel(int max_order) { return "Enter Order of Fit : 3 < x < " + std::to_string(max_order + 1); }

// Only leading blanks are skipped: "  12" gives 12, while "12 " and "1 2" give nullopt because a
// blank after a digit is not a digit.
std::optional<int> ParseOrder(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  // An empty or all-blank text is no number.
  if (i == text.size()) return std::nullopt;
  int value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > 32767) return std::nullopt;  // the dialog's five digits fit a 16-bit integer or fail
  }
  return value;
}

PolyRoute RouteForOrder(int n, std::int32_t pair_count) {
  // For example, n 5 with 5 pairs asks for the method; n 4 with 5 pairs goes straight to the
  // matrix fit.
  return n == pair_count ? PolyRoute::kAskMethod : PolyRoute::kMatrix;
}

bool NeedsWaitWindow(int n) { return n > kWaitAbove; }

bool RunPolySetup(FitSession& session, PolySetupUi& ui, const std::string& data_file) {
  const std::int32_t pair_count = session.PairCount;
  const int max_order = MaxOrder(pair_count);
  const std::optional<std::string> text = ui.AskOrder(OrderLabel(max_order), max_order);
  if (!text) return false;
  const std::optional<int> n = ParseOrder(*text);
  // The dialog's range check keeps n in range; a caller without one must
  // not reach the fits with an order the tables cannot hold.
  if (!n || *n < kMinOrder || *n > max_order) return false;
  // The && short-circuits, so the method dialog opens only on the kAskMethod route, and choosing
  // Matrix there falls through to the matrix fit.
  if (RouteForOrder(*n, pair_count) == PolyRoute::kAskMethod && ui.AskMethod() == PolyMethod::kNewton) {
    return FitByNewton(session, ui, data_file, *n);
  }
  return FitByMatrix(session, ui, data_file, *n);
}

}  // namespace qx
