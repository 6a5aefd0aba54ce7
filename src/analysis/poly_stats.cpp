/*
 * Describes the text page shown while fit 9's statistics are computed, and runs the single pass
 * that computes them. PolyStatsPass reads the data file in blocks and evaluates the polynomial
 * through session.Evaluate. It accumulates the largest absolute error and SSE, and reports each
 * block through PolyStatsProgress. It then derives R and the standard error from the last fitting
 * run's sums and stores all four values in fit 9's FitResults entry. The page functions only
 * describe text; drawing it is left to the caller.
 */
#include "analysis/poly_stats.h"

#include <cmath>

#include "data/data_file.h"
#include "fit/fit_catalog.h"
#include "fit/fit_results.h"
#include "fit/fit_sums.h"
#include "fit/evaluate.h"
#include "numerics/number_text.h"

namespace qx {

namespace {

// Each progress line is written into this frame's interior at the spot that first holds "0%
// complete".
constexpr TextFrame kProgressFrame{28, 12, 52, 16};

}  // namespace

TextPage PolyStatsPage() {
  TextPage page;
  page.sections.push_back({TextFrame{22, 2, 58, 4}, {{2, 1, "OBTAINING POLYNOMIAL COEFFICIENTS"}}});
  page.sections.push_back({kProgressFrame, {{5, 1, "0% complete"}}});
  return page;
}

TextSection PolyStatsDonePrompt() { return {std::nullopt, {{32, 20, "Press any key ... "}}}; }

PlacedText PolyStatsProgressLine(std::int64_t done, std::int32_t pairs) {
  // An empty file is complete after its single empty block.
  const long double percent =
      pairs > 0 ? static_cast<long double>(done) / static_cast<long double>(pairs) * 100 : 100.0L;
  // For example, 250 of 1000 pairs gives "25.0 % complete".
  return {5, 1, RealToText(percent, 3, 1) + " % complete"};
}

PolyStats PolyStatsPass(FitSession& session, const std::string& data_file, PolyStatsProgress& progress) {
  DataFileReader reader(data_file);
  const std::int32_t pairs = reader.PairCount();
  const int block_pairs = BlockPairs(pairs);
  session.CurrentBlockPairs = static_cast<std::uint16_t>(block_pairs);

  PolyStats stats;
  std::int64_t done = 0;
  ReadAllBlocks(reader, block_pairs, [&](std::span<const DataPair> block) {
    for (const DataPair& p : block) {
      const long double fitted = session.Evaluate(kPolynomialFit, p.x);
      const long double r = fabsl(p.y - fitted);
      if (r > stats.MaxError) stats.MaxError = r;
      stats.SumSqErr = stats.SumSqErr + r * r;
    }
    // Counts pairs, not blocks, so the percentage follows the data.
    done += static_cast<std::int64_t>(block.size());
    progress.BlockDone(PolyStatsProgressLine(done, pairs));
    return true;
  });

  // SST comes from the last fitting run's sums; this pass supplies only SSE.
  const FitSums& sums = session.LastRunSums;
  const long double n = static_cast<long double>(pairs);
  // A file emptied since the run has no spread to compare with.
  long double sst = pairs > 0 ? sums.yy - sums.y * sums.y / n : 0;
  // The spread about the first pair, where the plain formula has cancelled.
  if (pairs > 0 && sums.shifted.count == pairs) {
    const long double stable = sums.shifted.SpreadOfY();
    // The stable value replaces the plain one when they differ by more than a relative 1e-12; the
    // negated comparison also replaces a NaN. For example, a plain 0.5 against a stable 1.0
    // becomes 1.0.
    if (!(fabsl(sst - stable) <= 1e-12L * stable)) sst = stable;
  }
  const long double sse = stats.SumSqErr;
  // For example, SSE 2 and SST 8 give sqrt(0.75), about 0.866; an SST of 0 gives 1.
  stats.Correlation = sst == 0 ? 1 : sqrtl(fabsl(1 - fabsl(sse / sst)));
  // A polynomial worse than the mean has no correlation to show.
  if (stats.Correlation > 1 || (sst > 0 && sse > sst)) stats.Correlation = 0;
  // For example, 12 pairs with SSE 40 give sqrt(40 / 10), about 2.0.
  stats.StdError = pairs > 2 ? sqrtl(sse / (n - 2)) : 1;

  FitResult& poly = session.FitResults[kPolynomialFit];
  poly.Correlation = stats.Correlation;
  poly.StdError = stats.StdError;
  poly.MaxError = stats.MaxError;
  poly.SumSqErr = stats.SumSqErr;
  return stats;
}

}  // namespace qx
