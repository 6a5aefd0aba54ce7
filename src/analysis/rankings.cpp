/*
 * Puts fits into ranking lists and turns the lists into display lines. RankFits takes the
 * available fits other than the polynomial from FitResults, each with the value RankingValue picks
 * for the mode. RankRefinedFits takes the refined fits that have an AICc. Both lists go through
 * the same bubble sort, whose direction OutOfOrder chooses per mode. RankingLines formats the
 * first kRankingLines items and pads the rest with blanks.
 */
#include "analysis/rankings.h"

#include <utility>

#include "fit/fit_results.h"
#include "numerics/number_text.h"

namespace qx {

namespace {

// A correlation at or above this ceiling counts as 0, so it sorts to the bottom of the descending
// list.
constexpr long double kCorrelationCeiling = 1.0001L;

long double RankingValue(RankingMode mode, const FitResult& r) {
  if (mode == RankingMode::kStandardError) return r.StdError;
  return r.Correlation < kCorrelationCeiling ? r.Correlation : 0;
}

bool OutOfOrder(RankingMode mode, const RankingItem& first, const RankingItem& second) {
  // Correlation sorts descending and the other modes ascending; for example, correlations 0.90
  // then 0.95 are swapped.
  return mode == RankingMode::kCorrelation ? first.value < second.value : first.value > second.value;
}

// Bubble passes that exchange only strictly misordered neighbours keep the
// FitId order among equal values, which users read as the tie rule.
void BubbleSort(RankingMode mode, std::vector<RankingItem>& items) {
  // Passes repeat until one makes no exchange; n items need at most n passes.
  bool exchanged = true;
  while (exchanged) {
    exchanged = false;
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
      if (OutOfOrder(mode, items[i], items[i + 1])) {
        std::swap(items[i], items[i + 1]);
        exchanged = true;
      }
    }
  }
}

}  // namespace

std::string RankingTitle(RankingMode mode) {
  switch (mode) {
    case RankingMode::kCorrelation: return "Best Correlation Coefficient";
    case RankingMode::kStandardError: return "Best Standard Error";
    case RankingMode::kAicc: return "Best AICc";
  }
  return "";
}

std::vector<RankingItem> RankFits(const FitSession& session, RankingMode mode) {
  std::vector<RankingItem> items;
  // AICc values are not in FitResults, so this mode yields an empty list here.
  if (mode == RankingMode::kAicc) return items;
  for (FitId f = kFirstFit; f <= kLastFit; ++f) {
    const FitResult& r = session.FitResults[static_cast<std::size_t>(f)];
    // Fits whose Available is 0 are left out; any other value counts as available.
    if (f == kPolynomialFit || r.Available == 0) continue;
    items.push_back({f, RankingValue(mode, r)});
  }
  BubbleSort(mode, items);
  return items;
}

std::vector<RankingItem> RankRefinedFits(const RefinedFits& refined) {
  std::vector<RankingItem> items;
  for (FitId f = kFirstFit; f <= kLastFit; ++f) {
    const RefinedFit& r = refined[static_cast<std::size_t>(f)];
    if (f == kPolynomialFit || !r.Refined() || !r.has_criteria) continue;
    items.push_back({f, r.aicc});
  }
  BubbleSort(RankingMode::kAicc, items);
  return items;
}

std::vector<std::string> RankingLines(const std::vector<RankingItem>& items) {
  std::vector<std::string> lines;
  // Always exactly kRankingLines lines: for example, 3 items give 3 formatted lines and 48 single
  // blanks, and items past the limit are dropped.
  for (std::size_t i = 0; i < kRankingLines; ++i) {
    if (i >= items.size()) {
      lines.emplace_back(" ");
      continue;
    }
    std::string name(FitName(items[i].fit));
    // Names longer than 30 are kept whole, which pushes their value to the right.
    if (name.size() < 30) name.resize(30, ' ');
    lines.push_back("      " + name + " " + FormatScaled(items[i].value, -32000));
  }
  return lines;
}

}  // namespace qx
