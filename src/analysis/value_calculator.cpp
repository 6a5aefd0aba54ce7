/*
 * Builds the value calculator's screen and turns each typed line into either a y' or an undefined
 * result. A typed line goes through EndsCalculator, then ValueInputX, then CalculateValue, and
 * ValueResultLines lays the optional result out under the prompt. The floating-point error record
 * is shared state: CalculateValue clears it before evaluating and reads it afterwards.
 */
#include "analysis/value_calculator.h"

#include <string>

#include "numerics/user_number.h"
#include "fit/evaluate.h"
#include "fit/fit_table.h"
#include "numerics/fpu_guard.h"
#include "numerics/number_text.h"

namespace qx {

namespace {

constexpr int kValueWidth = 28;

// Exact equality only, so an x a hair away from a reported pole is still evaluated. A count other
// than 1 or 2 matches nothing.
bool AtPole(long double x, const PoleSet& poles) {
  if (poles.count == 1) return x == poles.pole1;
  if (poles.count == 2) return x == poles.pole1 || x == poles.pole2;
  return false;
}

}  // namespace

bool IsDomainChecked(FitId fit) { return Spec(fit).value_needs_positive_x; }

TextPage ValueCalculatorPage(FitId fit) {
  TextPage page;
  page.cursor_visible = true;
  page.sections.push_back({TextFrame{1, 1, 79, 24},
                           {{34, 1, std::string(FitName(fit))},
                            {9, 6, std::string(FitEquation(fit))},
                            {9, 9, "ENTER X VALUE : "}}});
  return page;
}

bool EndsCalculator(std::string_view line) { return line.empty(); }

long double ValueInputX(std::string_view line) { return ParseUserReal(line).value_or(0.0L); }

std::optional<long double> CalculateValue(const FitSession& session, FitId fit, long double x, const PoleSet& poles) {
  // The domain test comes first, so a domain-checked fit is never evaluated at x ≤ 0.
  if (x <= 0 && IsDomainChecked(fit)) return std::nullopt;
  // Only this evaluation's exceptions may count: a redraw or the pole
  // finder may have left some in the record.
  TakeFpuError();
  const long double y = session.Evaluate(fit, x);
  FpuSettle(y);
  const bool exception = TakeFpuError();
  if (AtPole(x, poles) || exception) return std::nullopt;
  return y;
}

std::vector<PlacedText> ValueResultLines(const std::optional<long double>& y) {
  // The undefined message takes row 11 alone, leaving row 10 to whatever the page already holds
  // there.
  if (!y) return {{9, 11, kUndefinedValueLine}};
  return {{9, 10, "     Y = " + RealToText(*y, kValueWidth, 18)},
          {9, 11, "     Y = " + RealToText(*y, kValueWidth, -1)}};
}

}  // namespace qx
