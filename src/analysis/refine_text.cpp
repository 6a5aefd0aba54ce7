/*
 * Turns a RefinedFit into text: RefinementReportLines gives the report's lines and RefinementPage
 * places the same lines on the viewer's page. Both are built from one set of line builders, so
 * report and page show identical figures; the page drops interval lines, coefficients beyond nine
 * and the correlation matrix when rows run short.
 */
#include "analysis/refine_text.h"

#include <algorithm>

#include "numerics/number_text.h"

namespace qx {
namespace {

// Width 23 matches ReportHeader's classic coefficient lines.
std::string Scientific(long double v) { return RealToText(v, 23, -1); }

std::string Letter(const RefinedFit& r, int i) { return std::string(1, CoefficientLetter(r.fit, i)); }

std::string ValueLine(const RefinedFit& r, int i) {
  std::string line = Letter(r, i) + " :" + Scientific(r.coef[i]);
  if (r.has_uncertainties) line += " +/-" + Scientific(r.std_error[i]);
  return line;
}

std::string IntervalLine(const RefinedFit& r, int i) {
  return "    95 % INTERVAL:" + Scientific(r.lower[i]) + " TO" + Scientific(r.upper[i]);
}

// Figures that are not defined show the word undefined instead of a number.
std::string Figure(bool defined, long double v) { return defined ? FormatStatistic(v) : "undefined"; }

std::string SpreadLine(const RefinedFit& r) {
  // Needs more pairs than coefficients; Finish leaves the value unset otherwise.
  return "RESIDUAL STANDARD DEVIATION: " + Figure(r.pairs > r.count, r.residual_sd);
}
std::string SsrLine(const RefinedFit& r) {
  return "SSR: " + FormatStatistic(r.ssr) + "   CLASSIC: " + FormatStatistic(r.start_ssr);
}
std::string R2Line(const RefinedFit& r) {
  return "R2: " + FormatStatistic(r.r2) + "   ADJUSTED R2: " + Figure(r.pairs > r.count, r.adjusted_r2);
}
std::string CriteriaLine(const RefinedFit& r) {
  return "AICC: " + Figure(r.has_criteria, r.aicc) + "   BIC: " + Figure(r.has_criteria, r.bic);
}

std::vector<std::string> CorrelationLines(const RefinedFit& r) {
  std::vector<std::string> lines;
  std::string heading = " ";
  for (int j = 0; j < r.count; ++j) heading += "        " + Letter(r, j);
  lines.push_back(heading);
  for (int i = 0; i < r.count; ++i) {
    std::string row = Letter(r, i);
    // Each entry is 9 wide with 4 decimals, so it falls under its letter in the heading's
    // 9-character steps.
    for (int j = 0; j < r.count; ++j) row += RealToText(r.Correlation(i, j), 9, 4);
    lines.push_back(row);
  }
  return lines;
}

}  // namespace

std::vector<std::string> RefinementReportLines(const RefinedFit& r) {
  std::vector<std::string> lines = {"LEAST SQUARES IN Y: " + r.OutcomeText()};
  // A refinement that did not run gives the outcome line alone.
  if (!r.Refined()) return lines;
  for (int i = 0; i < r.count; ++i) {
    lines.push_back(ValueLine(r, i));
    if (r.has_uncertainties) lines.push_back(IntervalLine(r, i));
  }
  lines.push_back(SpreadLine(r));
  lines.push_back(SsrLine(r));
  lines.push_back(R2Line(r));
  lines.push_back(CriteriaLine(r));
  if (r.has_uncertainties) {
    lines.push_back("CORRELATION OF THE COEFFICIENTS:");
    for (const std::string& line : CorrelationLines(r)) lines.push_back(line);
  }
  return lines;
}

TextPage RefinementPage(const RefinedFit& r, bool refined_curve_shown) {
  constexpr int kLastRow = 20;  // of the body's interior
  TextPage page;
  page.sections.push_back({TextFrame{1, 1, 79, 3}, {{27, 1, " Least Squares in y : "}}});
  std::vector<PlacedText> body;
  auto add = [&](int row, const std::string& text, int colour = text_colour::kWhite) {
    body.push_back({2, row, text, colour});
  };
  add(1, r.OutcomeText(), text_colour::kYellow);
  int row = 3;
  if (r.Refined()) {
    // Two lines a coefficient while they fit, else one; a long polynomial
    // shows what fits and refers to the report for the rest.
    const bool two_lines = r.has_uncertainties && r.count <= 4;
    const int room = two_lines ? r.count : std::min(r.count, 9);
    for (int i = 0; i < room; ++i) {
      add(row++, ValueLine(r, i));
      if (two_lines) add(row++, IntervalLine(r, i));
    }
    // E.g. 12 coefficients: nine single lines and this referral line.
    if (room < r.count) add(row++, "... the report (P) lists every coefficient");
    ++row;
    add(row++, SpreadLine(r));
    add(row++, SsrLine(r));
    add(row++, R2Line(r));
    add(row++, CriteriaLine(r));
    // More than three coefficients would run the matrix into the last row.
    if (r.has_uncertainties && r.count <= 3) {
      ++row;
      add(row++, "CORRELATION OF THE COEFFICIENTS:");
      for (const std::string& line : CorrelationLines(r)) add(row++, line);
    }
    add(kLastRow, refined_curve_shown ? "THE PLOT NOW SHOWS THE REFINED CURVE (F: BACK TO THE CLASSIC ONE)"
                                      : "THE PLOT NOW SHOWS THE CLASSIC CURVE (F: THE REFINED ONE)",
        text_colour::kYellow);
  } else {
    add(kLastRow, "THE PLOT SHOWS THE CLASSIC CURVE", text_colour::kYellow);
  }
  // The body frame spans rows 4 to 25, under the title frame of rows 1 to 3.
  page.sections.push_back({TextFrame{1, 4, 79, 25}, std::move(body)});
  return page;
}

}  // namespace qx
