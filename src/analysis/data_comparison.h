#pragma once
// The data comparison panel (viewer key D): a scrolling table of x, y and
// the fitted y' with the fit's standard and maximum error. y' comes from
// Evaluate with the coefficients the viewer loaded into CurrentFit.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fit/fit_catalog.h"
#include "analysis/text_page.h"
#include "fit/fit_session.h"

namespace qx {

class DataFileReader;

inline constexpr int kComparisonRows = 16;

// Blue background, cursor hidden: the heading frame (X, Y, Y' in yellow),
// the statistics frame (labels in yellow, values in white right behind
// them) and, last, the empty table frame (2,4)-(79,21) whose interior the
// rows of DataComparison::Rows fill.
TextPage DataComparisonPage(const FitSession& session, FitId fit);

// A value as the table shows it: the 23-wide scientific form when |v| > 1E20
// or |v| < 0.1, else the fixed form with StatDecimals(v) decimals (at least
// 3 wide); the table's cells add the blanks that wipe a longer earlier text.
std::string ComparisonValue(long double v);
enum class ComparisonColumn { kX, kY, kFitted };
std::string ComparisonCell(long double v, ComparisonColumn column);

enum class ComparisonKey { kEsc, kEnter, kUp, kDown, kPageUp, kPageDown, kOther };

// One opening of the panel: the data file stays open until it is destroyed;
// every opening starts at the first pair.
class DataComparison {
 public:
  // Throws DataFileError when the file cannot be opened.
  // `session` holds the coefficients the viewer loaded; it must outlive this.
  DataComparison(const FitSession& session, const std::string& data_file, FitId fit);
  ~DataComparison();

  std::int32_t Pairs() const { return pairs_; }
  std::int32_t Top() const { return top_; }  // 0-based index of the first row's pair

  // The table's rows for the current top (white; x at column 2, y at 26, y'
  // at 51 of the table frame's interior). Throws DataFileError when a read fails.
  std::vector<PlacedText> Rows();

  // Handles a key: false for Esc and Enter (leave the panel); otherwise
  // moves the top (Up/Down by 1, PgUp/PgDn by 15, kept within 0..N − 16)
  // and returns true: the rows are to be drawn again.
  bool Press(ComparisonKey key);

 private:
  std::string path_;
  std::unique_ptr<DataFileReader> reader_;
  const FitSession& session_;
  FitId fit_;
  std::int32_t pairs_ = 0;
  std::int32_t top_ = 0;
};

}  // namespace qx
