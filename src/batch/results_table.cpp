/*
 * Builds the machine-readable results table. CollectResultRows turns each requested fit's entry in
 * the session's FitResults into a ResultRow, with a reason text for any fit that is unavailable,
 * and ResultsCsv or ResultsJson then renders the rows. Both renderers share the six value columns
 * of kColumns and RoundTripText, so CSV and JSON give the same digits; they differ in quoting
 * (CsvField, JsonString) and in how a missing value appears.
 */
#include "batch/results_table.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/utf8.h"
#include "fit/fit_results.h"
#include "fit/fit_sums.h"
#include "fit/fit_table.h"

namespace qx {
namespace {

// The order matches ResultRow::values and ResultRow::has, which are indexed together.
constexpr const char* kColumns[6] = {"correlation", "std_error", "max_error", "a", "b", "c"};

// What each fit asks of the data before the fitting run will try it; the
// same conditions keep a fit out of the run.
std::string DomainReason(FitId f, const FitSums& s) {
  // BrokenNeeds gives one bit per failed condition; each add call appends the text of its bit, so
  // x <= 0 and y <= 0 together give "needs every x > 0; needs every y > 0".
  const unsigned broken = BrokenNeeds(Spec(f).needs, s);
  std::string reason;
  auto add = [&](unsigned need, const char* text) {
    if ((broken & need) == 0) return;
    if (!reason.empty()) reason += "; ";
    reason += text;
  };
  add(kNeedsXPositive, "needs every x > 0");
  add(kNeedsYPositive, "needs every y > 0");
  add(kNeedsXNonZero, "needs every x != 0");
  add(kNeedsYNonZero, "needs every y != 0");
  add(kNeedsXBelowOne, "needs every x < 1");
  add(kNeedsStepExp, "exp(-x) out of range for some x");
  return reason;
}

std::string UnavailableReason(const FitSession& session, FitId f) {
  // The checks run in this order, so constant data outrank a domain reason; the generic text is
  // used only when no need is broken.
  if (f == kPolynomialFit) return "the polynomial is fitted on demand in the shell";
  if (session.XDataConstant()) return "X data is constant";
  if (session.YDataConstant()) return "Y data is constant";
  std::string reason = DomainReason(f, session.LastRunSums);
  if (reason.empty()) reason = "no solution: singular normal equations or a coefficient out of range";
  return reason;
}

std::string CsvField(const std::string& text) {
  // A field without a comma, quote, CR or LF passes unchanged; otherwise it is wrapped in quotes
  // with each quote doubled, so a"b becomes "a""b".
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char ch : text) {
    if (ch == '"') quoted += '"';
    quoted += ch;
  }
  return quoted + "\"";
}


// A JSON string. Text that is not valid UTF-8 (a file name is any bytes)
// has its bytes above 127 taken as Latin-1, so the document stays valid.
std::string JsonString(const std::string& text) {
  // Validity is judged once for the whole text, so valid multibyte UTF-8 passes through as raw
  // bytes.
  const bool utf8 = base::IsValidUtf8(text);
  std::string out = "\"";
  for (char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    char buf[8];
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (b < 0x20 || (!utf8 && b >= 0x80)) {
      std::snprintf(buf, sizeof buf, "\\u%04x", b);
      out += buf;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

}  // namespace

std::vector<ResultRow> CollectResultRows(const FitSession& session, const std::vector<FitId>& fits) {
  std::vector<ResultRow> rows;
  const bool constant = session.XDataConstant() || session.YDataConstant();
  for (FitId f : fits) {
    ResultRow row;
    row.fit = f;
    const FitResult& r = session.FitResults[static_cast<std::size_t>(f)];
    // The polynomial and constant data are unavailable even when the result entry says Available
    // == 1.
    row.available = r.Available == 1 && f != kPolynomialFit && !constant;
    if (!row.available) {
      row.reason = UnavailableReason(session, f);
      rows.push_back(row);
      continue;
    }
    const int count = FixedCoefficientCount(f);
    // B is always present; A only when the fit's curve uses it, and C only for a fit with three
    // fixed coefficients.
    const bool has[6] = {true, true, true, Spec(f).a_in_curve, true, count == 3};
    const long double values[6] = {r.Correlation, r.StdError, r.MaxError, r.A, r.B, r.C};
    for (int i = 0; i < 6; ++i) {
      row.has[i] = has[i];
      // A missing value is stored as 0; only the has flag decides whether it is written.
      row.values[i] = has[i] ? values[i] : 0;
    }
    rows.push_back(row);
  }
  return rows;
}

std::string RoundTripText(long double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  // The shortest form that reads back to the same value, whatever the
  // locale says about decimal points.
  char buf[64];
  // to_chars without a precision gives the shortest text that reads back to the same value, and it
  // ignores the locale.
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  // The only failure here is a buffer too small, which is written as "nan".
  return ec == std::errc() ? std::string(buf, end) : std::string("nan");
}

std::string ResultsCsv(const std::vector<ResultRow>& rows) {
  std::string out = "number,name,equation,available,reason";
  for (const char* c : kColumns) out += std::string(",") + c;
  out += "\n";
  for (const ResultRow& row : rows) {
    out += std::to_string(Number(row.fit)) + "," + CsvField(std::string(FitName(row.fit))) + "," +
           CsvField(std::string(FitEquation(row.fit))) + "," + (row.available ? "1" : "0") + "," +
           CsvField(row.reason);
    for (int i = 0; i < 6; ++i) out += "," + (row.has[i] ? RoundTripText(row.values[i]) : std::string());
    out += "\n";
  }
  return out;
}

std::string ResultsJson(const std::vector<ResultRow>& rows, const std::string& file_name, long pairs) {
  std::string out = "{\n  \"file\": " + JsonString(file_name) + ",\n  \"pairs\": " + std::to_string(pairs) +
                    ",\n  \"fits\": [";
  // The separator starts as a newline and becomes ",\n" after the first object, so no comma comes
  // before the first object or after the last.
  const char* sep = "\n";
  for (const ResultRow& row : rows) {
    out += sep;
    sep = ",\n";
    out += "    {\"number\": " + std::to_string(Number(row.fit)) + ", \"name\": " + JsonString(std::string(FitName(row.fit))) +
           ", \"equation\": " + JsonString(std::string(FitEquation(row.fit))) +
           ", \"available\": " + (row.available ? "true" : "false") +
           ", \"reason\": " + (row.available ? std::string("null") : JsonString(row.reason));
    for (int i = 0; i < 6; ++i) {
      // nan and inf text would not be valid JSON, so a non-finite value becomes null just like a
      // missing one.
      const bool number = row.has[i] && std::isfinite(row.values[i]);
      out += std::string(", \"") + kColumns[i] + "\": " + (number ? RoundTripText(row.values[i]) : "null");
    }
    out += "}";
  }
  out += "\n  ]\n}\n";
  return out;
}

}  // namespace qx
