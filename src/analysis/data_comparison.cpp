/*
 * Lays out the comparison page's fixed frames and serves its scrolling table. A DataComparison
 * keeps the data file reader open and a top index. Rows reads the pairs of the visible window and
 * evaluates the fit at each x, and Press moves the window. After Press returns true, Rows must be
 * called again to redraw the table. Cells are padded with blanks so that a shorter value
 * overwrites what a longer one left in the same place.
 */
#include "analysis/data_comparison.h"

#include <algorithm>
#include <cmath>

#include "data/data_file.h"
#include "fit/fit_results.h"
#include "fit/evaluate.h"
#include "numerics/number_text.h"

namespace qx {

namespace {

constexpr std::int32_t kPageStep = 15;

bool Scientific(long double v) {
  const long double magnitude = fabsl(v);
  // Zero counts as scientific because 0 < 0.1; a value of exactly 1E20 stays fixed.
  return magnitude > 1E20L || magnitude < 0.1L;
}

}  // namespace

std::string ComparisonValue(long double v) { return FormatStatistic(v); }

std::string ComparisonCell(long double v, ComparisonColumn column) {
  // A fixed text is shorter than a scientific one; the blanks clear what a
  // scientific value left in the same row before scrolling.
  std::size_t blanks = 3;
  // For example, 0.005 in the x or y column gets 8 trailing blanks, and 12.5 in any column gets 3.
  if (Scientific(v)) blanks = column == ComparisonColumn::kFitted ? 2 : 8;
  return ComparisonValue(v) + std::string(blanks, ' ');
}

TextPage DataComparisonPage(const FitSession& session, FitId fit) {
  const FitResult& r = session.FitResults[Number(fit) >= 0 && Number(fit) < 30 ? Index(fit) : 0];
  TextPage page;
  page.sections.push_back({TextFrame{1, 1, 80, 3}, {{13, 1, "X"}, {38, 1, "Y"}, {63, 1, "Y'"}}});
  const std::string se_label = "STANDARD ERROR:";
  const std::string max_label = "MAXIMUM ERROR:";
  page.sections.push_back({TextFrame{1, 22, 79, 24},
                           {{1, 1, se_label},
                            {1 + static_cast<int>(se_label.size()), 1, ComparisonValue(r.StdError), text_colour::kWhite},
                            {40, 1, max_label},
                            {40 + static_cast<int>(max_label.size()), 1, ComparisonValue(r.MaxError),
                             text_colour::kWhite}}});
  page.sections.push_back({TextFrame{2, 4, 79, 21}, {}});
  return page;
}

DataComparison::DataComparison(const FitSession& session, const std::string& data_file, FitId fit)
    : path_(data_file),
      reader_(std::make_unique<DataFileReader>(data_file)),
      session_(session),
      fit_(fit),
      pairs_(reader_->PairCount()) {}

DataComparison::~DataComparison() = default;

std::vector<PlacedText> DataComparison::Rows() {
  std::vector<PlacedText> rows;
  // With fewer than 16 pairs, only that many rows are produced, and the rest of the table frame is
  // not written.
  const std::int32_t count = std::min(pairs_, kComparisonRows);
  for (std::int32_t r = 1; r <= count; ++r) {
    // k is the 1-based pair number, used in the error text; the read takes the 0-based k − 1. With
    // top_ 0, row 1 reads pair 0 and would report "pair 1".
    const std::int64_t k = static_cast<std::int64_t>(top_) + r;
    DataPair p;
    if (!reader_->ReadPairAt(k - 1, p)) throw DataFileError(path_, "pair " + std::to_string(k) + " cannot be read");
    const int row = static_cast<int>(r);
    rows.push_back({2, row, ComparisonCell(p.x, ComparisonColumn::kX), text_colour::kWhite});
    rows.push_back({26, row, ComparisonCell(p.y, ComparisonColumn::kY), text_colour::kWhite});
    rows.push_back({51, row, ComparisonCell(session_.Evaluate(fit_, p.x), ComparisonColumn::kFitted), text_colour::kWhite});
  }
  return rows;
}

bool DataComparison::Press(ComparisonKey key) {
  switch (key) {
    case ComparisonKey::kEsc:
    case ComparisonKey::kEnter:
      return false;
    case ComparisonKey::kUp:
      top_ -= 1;
      break;
    case ComparisonKey::kDown:
      top_ += 1;
      break;
    case ComparisonKey::kPageUp:
      top_ -= kPageStep;
      break;
    case ComparisonKey::kPageDown:
      top_ += kPageStep;
      break;
    case ComparisonKey::kOther:
      break;
  }
  if (top_ < 0) top_ = 0;
  // Example: with 40 pairs, last_top is 24, so PageDown from 20 (35) stops at 24. With fewer than
  // 16 pairs, the top stays 0. kOther changes nothing but still asks for a redraw.
  const std::int32_t last_top = pairs_ < kComparisonRows ? 0 : pairs_ - kComparisonRows;
  if (top_ > last_top) top_ = last_top;
  return true;
}

}  // namespace qx
