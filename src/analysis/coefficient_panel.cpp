/*
 * Builds the coefficients page for a fit: a heading frame, then a body frame holding the
 * coefficient lines, the three statistic lines and, when there is one, the solve note.
 * CoefficientTexts turns each entry of ReportCoefficients into a white placed line, and
 * CoefficientPanel appends the statistics and the note after those lines.
 */
#include "analysis/coefficient_panel.h"

#include "fit/fit_results.h"
#include "analysis/coefficient_lines.h"
#include "fit/evaluate.h"
#include "numerics/number_text.h"

namespace qx {

namespace {

constexpr int kCoefficientWidth = 38;

std::vector<PlacedText> CoefficientTexts(const FitSession& session, FitId fit) {
  std::vector<PlacedText> texts;
  for (const auto& c : analysis_detail::ReportCoefficients(session, fit, true)) {
    const std::string value = RealToText(c.value, kCoefficientWidth, -1);
    if (fit == kPolynomialFit) {
      // The row comes from the letter's code: 'A' is 65, so A lands on row 1 and T, the 20th
      // coefficient, on row 20.
      texts.push_back({6, c.letter - 64, std::string(1, c.letter) + ": " + value, text_colour::kWhite});
    } else {
      // Other fits stack A, B, C on rows 5, 6, 7; fit 8 passes true above, so its B alone lands on
      // row 6.
      texts.push_back({16, 5 + (c.letter - 'A'), std::string(1, c.letter) + ": " + value, text_colour::kWhite});
    }
  }
  return texts;
}

}  // namespace

TextPage CoefficientPanel(const FitSession& session, FitId fit) {
  // When Number(fit) is outside 0..29, the first entry's statistics are read.
  const FitResult& r = session.FitResults[Number(fit) >= 0 && Number(fit) < 30 ? Index(fit) : 0];
  TextPage page;
  page.sections.push_back({TextFrame{1, 1, 79, 3}, {{31, 1, " Coefficients : "}}});
  std::vector<PlacedText> body = CoefficientTexts(session, fit);
  body.push_back({16, 18, "STANDARD ERROR: " + FormatStatistic(r.StdError), text_colour::kWhite});
  body.push_back({17, 19, "MAXIMUM ERROR: " + FormatStatistic(r.MaxError), text_colour::kWhite});
  body.push_back({7, 20, "CORRELATION COEFFICIENT: " + FormatStatistic(r.Correlation), text_colour::kWhite});
  // Below the coefficients, where a polynomial of up to 16 leaves room.
  const std::string note = analysis_detail::SolveNote(session, fit);
  // The note sits on row 17, which a polynomial of 17 or more coefficients already uses (Q is on
  // row 17), so it is left out then.
  if (!note.empty() && (fit != kPolynomialFit || session.PolyCoef[0] <= 16))
    body.push_back({7, 17, note, text_colour::kWhite});
  page.sections.push_back({TextFrame{1, 4, 79, 25}, std::move(body)});
  return page;
}

}  // namespace qx
