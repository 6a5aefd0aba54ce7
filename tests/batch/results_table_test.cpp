// Results tables for other programs: every number read back with strtold
// gives the bits of the result it came from.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "batch/results_table.h"
#include "fit/fit_results.h"
#include "fit/fitting_run.h"
#include "support/temp_files.h"

namespace qx {
namespace {

// Only the first 10 bytes are compared. They hold the 80-bit extended value, and the remaining
// bytes are padding that may differ.
bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

TEST(RoundTripTextTest, ReadsBackToTheSameBits) {
  // The cases cover a signed zero, 1e4000L (which overflows to infinity), both extremes, the
  // smallest subnormal and a 21-digit integer.
  const long double cases[] = {0.0L, -0.0L, 0.1L, -1.0L / 3, 2.0L / 3, 1e4000L, -LDBL_MAX, LDBL_MAX, LDBL_MIN,
                               LDBL_TRUE_MIN, LDBL_EPSILON, 123456789012345678901.0L, 0.5L};
  for (long double v : cases) {
    const std::string text = RoundTripText(v);
    EXPECT_TRUE(SameBits(std::strtold(text.c_str(), nullptr), v)) << text;
  }
  // The shortest text that reads back exactly is chosen, so 0.5 gives "0.5" and not a padded
  // mantissa.
  EXPECT_EQ(RoundTripText(0.5L), "0.5");  // no more digits than it takes
  EXPECT_EQ(RoundTripText(-2), "-2");
  EXPECT_EQ(RoundTripText(NAN), "nan");
  EXPECT_EQ(RoundTripText(-INFINITY), "-inf");
}

// A quote toggles quoted mode, a doubled quote inside quotes is one literal quote, and commas
// count only outside quotes. For example, a,"b,""c""" splits into a and b,"c".
std::vector<std::string> SplitCsvLine(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char ch = line[i];
    if (quoted && ch == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      field += '"';
      ++i;
    } else if (ch == '"') {
      quoted = !quoted;
    } else if (ch == ',' && !quoted) {
      fields.push_back(field);
      field.clear();
    } else {
      field += ch;
    }
  }
  fields.push_back(field);
  return fields;
}

class ResultsTableTest : public ::testing::Test {
 protected:
  qx::FitSession session;  // this test's own fitting results
  void Fit(const std::string& file) {
    FitProgress progress;
    // Each call runs every fit into the same session and replaces the results of an earlier call.
    PerformFits(session, file, progress);
  }
  std::vector<ResultRow> All() {
    std::vector<FitId> fits;
    for (FitId f = kFirstFit; f <= kLastFit; ++f) fits.push_back(f);
    return CollectResultRows(session, fits);
  }
};

TEST_F(ResultsTableTest, CsvRowsCarryEveryResultBitForBit) {
  Fit(std::string(QX_SOURCE_DIR) + "/examples/enzyme.dat");
  std::istringstream csv(ResultsCsv(All()));
  std::string line;
  std::getline(csv, line);
  EXPECT_EQ(line, "number,name,equation,available,reason,correlation,std_error,max_error,a,b,c");
  int rows = 0;
  while (std::getline(csv, line)) {
    const std::vector<std::string> f = SplitCsvLine(line);
    ASSERT_EQ(f.size(), 11u) << line;
    const FitId fit = FitOf(std::stoi(f[0]));
    EXPECT_EQ(Number(fit), ++rows);
    EXPECT_EQ(f[1], FitName(fit));
    EXPECT_EQ(f[2], FitEquation(fit));
    const FitResult& r = session.FitResults[static_cast<std::size_t>(fit)];
    // The polynomial is shown as unavailable in the table even when the session holds its results.
    const bool available = r.Available == 1 && fit != kPolynomialFit;
    EXPECT_EQ(f[3], available ? "1" : "0") << line;
    EXPECT_EQ(f[4].empty(), available) << line;
    if (!available) continue;
    const long double expected[6] = {r.Correlation, r.StdError, r.MaxError, r.A, r.B, r.C};
    for (int i = 0; i < 6; ++i) {
      // Column a is empty for fit 8, and column c only appears for fits with three fixed
      // coefficients. Every other value must read back bit for bit.
      const bool present = !(i == 3 && fit == qx::FitOf(8)) && !(i == 5 && FixedCoefficientCount(fit) != 3);
      ASSERT_EQ(!f[5 + i].empty(), present) << line;
      if (present) {
        EXPECT_TRUE(SameBits(std::strtold(f[5 + i].c_str(), nullptr), expected[i])) << line;
      }
    }
  }
  EXPECT_EQ(rows, 28);
}

TEST_F(ResultsTableTest, UnavailableFitsSayWhy) {
  // Negative x and a zero y rule out every fit that takes a logarithm of
  // x, divides by y or needs x below 1.
  testing::TempDir dir;
  Fit(testing::WriteDataFile(dir.File("d.dat"), {{-1, 2}, {0.5, 0}, {2, 3}, {3, 5}, {4, 4}}));
  const std::vector<ResultRow> rows = All();
  // Rows follow the fit numbers from 1, so rows[2] is fit 3. Several reasons are joined with "; ".
  EXPECT_EQ(rows[2].reason, "needs every x > 0; needs every y > 0");   // power
  EXPECT_EQ(rows[5].reason, "");                                        // hyperbolic: x != 0 holds
  EXPECT_EQ(rows[8].reason, "the polynomial is fitted on demand in the shell");
  EXPECT_EQ(rows[9].reason, "needs every y != 0");                      // reciprocal line
  EXPECT_EQ(rows[27].reason, "needs every x > 0; needs every y > 0; needs every x < 1");

  // With all x equal, every fit fails on the same reason. The polynomial keeps its own on-demand
  // reason.
  Fit(testing::WriteDataFile(dir.File("c.dat"), {{5, 1}, {5, 2}, {5, 3}}));
  for (const ResultRow& row : All()) {
    EXPECT_FALSE(row.available);
    if (row.fit != kPolynomialFit) {
      EXPECT_EQ(row.reason, "X data is constant");
    }
  }
}

TEST_F(ResultsTableTest, JsonHasNullForWhatIsMissingAndEscapesTheFileName) {
  Fit(std::string(QX_SOURCE_DIR) + "/examples/enzyme.dat");
  const std::string json = ResultsJson(CollectResultRows(session, {FitOf(8), FitOf(9)}), "a\"b\\c\xff.dat", 12);
  EXPECT_NE(json.find("\"file\": \"a\\\"b\\\\c\\u00ff.dat\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"pairs\": 12"), std::string::npos);
  EXPECT_NE(json.find("\"number\": 9, \"name\": \"Polynomial\""), std::string::npos);
  EXPECT_NE(json.find("\"reason\": \"the polynomial is fitted on demand in the shell\", \"correlation\": null"),
            std::string::npos);
  // The a and c fields are null and b is the shortest exact text of the session's value, following
  // the same column rule as the CSV test.
  EXPECT_NE(json.find("\"a\": null, \"b\": " + RoundTripText(session.FitResults[8].B) + ", \"c\": null"), std::string::npos)
      << json;
}

}  // namespace
}  // namespace qx
