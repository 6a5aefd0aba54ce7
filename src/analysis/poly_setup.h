#pragma once
// The polynomial set-up that the fit list runs before showing fit 9: ask the
// number of coefficients, choose the method, fit. The dialogs belong to the
// shell; this module decides what is asked when and what happens next.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fit/fit_session.h"

namespace qx {

// The order dialog's upper bound: the pair count, at most 19.
int MaxOrder(std::int32_t pair_count);

// The lower bound of the order dialog's range check.
inline constexpr int kMinOrder = 4;

// "Enter Order of Fit : 3 < x < " followed by MaxOrder + 1.
std::string OrderLabel(int max_order);

// The order dialog's text as a number of coefficients: leading blanks, then
// decimal digits only. Anything else (an empty text included) is no number.
std::optional<int> ParseOrder(std::string_view text);

// What follows a number of coefficients n that the range check accepted.
enum class PolyRoute {
  kAskMethod,  // n equals the pair count: ask "What Type?" (Matrix / Newtons)
  kMatrix,     // fit by normal equations directly
};
PolyRoute RouteForOrder(int n, std::int32_t pair_count);

// Whether the normal-equation fit of n coefficients shows the "Please" /
// "wait" window while it runs (it does above 10).
bool NeedsWaitWindow(int n);
inline constexpr const char* kWaitLine1 = "Please";
inline constexpr const char* kWaitLine2 = "wait";

// Shown (error style, OK) when the normal equations have no unique solution:
// fewer different x values than coefficients, or a matrix the solver
// cannot invert.
inline constexpr const char* kTooFewXMessage = "Polynomial needs more different x values than coefficients";
inline constexpr const char* kSingularMatrixMessage = "Polynomial cannot be fitted: the normal matrix is singular";
inline constexpr const char* kIllConditionedMessage =
    "Polynomial cannot be fitted: the equations are too ill-conditioned for a meaningful answer";

enum class PolyMethod { kMatrix, kNewton };

// The dialogs and windows the set-up needs, provided by the shell.
class PolySetupUi {
 public:
  virtual ~PolySetupUi() = default;
  // "Polynomial Fit": the label (OrderLabel), an input of at most 5
  // characters with the range check kMinOrder..max_order. nullopt on Cancel.
  virtual std::optional<std::string> AskOrder(const std::string& label, int max_order) = 0;
  // "What Type?": Matrix ends with OK; Newtons, Esc and the close box with Cancel.
  virtual PolyMethod AskMethod() = 0;
  virtual void ShowError(const std::string& message) = 0;
  // The "Please" / "wait" message window around a long matrix fit.
  virtual void OpenWaitWindow(const std::string& /*line1*/, const std::string& /*line2*/) {}
  virtual void CloseWaitWindow() {}
};

// Runs the set-up for the current data file, which the session's last
// fitting run read (its PairCount pairs). True: fit 9 holds the new polynomial and its
// graph is to be shown. False: back to the fit list; PolyCoef and fit 9's
// statistics are as they were (after an error message where one is due).
// Throws DataFileError when the data file cannot be read.
bool RunPolySetup(FitSession& session, PolySetupUi& ui, const std::string& data_file);

}  // namespace qx
