/*
 * Computes the moments of the measured y and the fitted y' by streaming the data file five times.
 * Each pass hands RunPass a lambda that adds one quantity per column, and later passes read the
 * means and standard deviations stored by earlier ones, so the passes must run in order. During
 * pass 1, Spread records whether a column is constant, so that rounding in its mean cannot produce
 * a non-zero spread later. After each pass the progress object receives the partial result, and
 * MomentRows turns a partial result into the panel's rows.
 */
#include "analysis/moments.h"

#include <cmath>
#include <functional>

#include "data/data_file.h"
#include "fit/fit_results.h"
#include "fit/evaluate.h"
#include "numerics/ext_math.h"
#include "numerics/number_text.h"

namespace qx {

namespace {

constexpr int kMomentWidth = 23;

// The two sums of one pass, one per column.
struct PassSums {
  long double y = 0;
  long double fitted = 0;
};

// Whether every value seen so far in a column is the same: such a column has
// no spread, whatever rounding makes of its mean.
struct Spread {
  bool constant = true;
  bool started = false;
  long double first = 0;
  // Written as !(v == first) so that a NaN, which equals nothing, marks the column as not
  // constant.
  void See(long double v) {
    if (!started) {
      first = v;
      started = true;
    } else if (!(v == first)) {
      constant = false;
    }
  }
};

using PairFn = std::function<void(long double y, long double fitted)>;

void RunPass(const FitSession& session, const std::string& data_file, FitId fit, const PairFn& per_pair) {
  DataFileReader reader(data_file);
  ReadAllBlocks(reader, kMomentsBlockPairs, [&](std::span<const DataPair> block) {
    for (const DataPair& p : block) per_pair(p.y, session.Evaluate(fit, p.x));
    // Returning true asks for every block, so each pass sees every pair.
    return true;
  });
}

Moment Defined(long double v) { return {true, v}; }

// Deviations can be standardised only by a spread that is defined and not
// zero; otherwise skewness and kurtosis stay undefined.
bool Standardisable(const ColumnMoments& c) { return c.std_dev.defined && c.std_dev.value != 0; }

void SetVariance(ColumnMoments& c, long double sum, std::int32_t n, bool constant) {
  // With fewer than 2 pairs, N − 1 would be 0 or negative, so variance and standard deviation stay
  // undefined.
  if (n < 2) return;
  if (constant) {
    c.variance = Defined(0);
    c.std_dev = Defined(0);
    return;
  }
  // Example: y = 1, 2, 3 has mean 2 and a squared-deviation sum of 2, so the variance is 2 / 2 = 1
  // and the standard deviation is 1.
  c.variance = Defined(sum / static_cast<long double>(n - 1));
  c.std_dev = Defined(sqrtl(c.variance.value));
}

}  // namespace

MomentsResult ComputeMoments(FitSession& session, const std::string& data_file, FitId fit, MomentsProgress& progress) {
  // Each pass's session.Evaluate uses the coefficients loaded here, so this load must come before
  // the passes.
  session.LoadCurrentFit(fit);
  MomentsResult r;
  // The pair count is taken once and used as N by every division below.
  r.pairs = CountPairs(data_file);
  const std::int32_t n = r.pairs;
  const long double count = static_cast<long double>(n);
  ColumnMoments& my = r.y;
  ColumnMoments& mf = r.fitted;
  Spread spread_y, spread_f;

  PassSums s;
  RunPass(session, data_file, fit, [&](long double y, long double f) {
    s.y = s.y + y;
    s.fitted = s.fitted + f;
    spread_y.See(y);
    spread_f.See(f);
  });
  // With no pairs, the means stay undefined; the later passes see no pairs and never read the
  // default 0 means.
  if (n > 0) {
    my.mean = Defined(s.y / count);
    mf.mean = Defined(s.fitted / count);
  }
  progress.PassDone(1, r);

  s = {};
  RunPass(session, data_file, fit, [&](long double y, long double f) {
    s.y = s.y + (y - my.mean.value) * (y - my.mean.value);
    s.fitted = s.fitted + (f - mf.mean.value) * (f - mf.mean.value);
  });
  SetVariance(my, s.y, n, spread_y.constant);
  SetVariance(mf, s.fitted, n, spread_f.constant);
  progress.PassDone(2, r);

  s = {};
  RunPass(session, data_file, fit, [&](long double y, long double f) {
    s.y = s.y + fabsl(y - my.mean.value);
    s.fitted = s.fitted + fabsl(f - mf.mean.value);
  });
  if (n > 0) {
    // A constant column gets exactly 0 rather than the small residue its rounded mean would leave.
    my.mean_abs_dev = Defined(spread_y.constant ? 0 : s.y / count);
    mf.mean_abs_dev = Defined(spread_f.constant ? 0 : s.fitted / count);
  }
  progress.PassDone(3, r);

  // Passes 4 and 5: the third and fourth standardised moments.
  const bool skew_y = Standardisable(my);
  const bool skew_f = Standardisable(mf);
  for (const int pass : {4, 5}) {
    const long double e = pass == 4 ? 3 : 4;
    s = {};
    RunPass(session, data_file, fit, [&](long double y, long double f) {
      // e = 3 adds cubed standardised deviations and e = 4 fourth powers; the unused column's sum
      // stays 0.
      if (skew_y) s.y = s.y + Power((y - my.mean.value) / my.std_dev.value, e);
      if (skew_f) s.fitted = s.fitted + Power((f - mf.mean.value) / mf.std_dev.value, e);
    });
    if (pass == 4) {
      if (skew_y) my.skew = Defined(s.y / count);
      if (skew_f) mf.skew = Defined(s.fitted / count);
    } else {
      // Taking off 3 gives the excess kurtosis, which is 0 for a normal distribution.
      if (skew_y) my.kurt = Defined(s.y / count - 3);
      if (skew_f) mf.kurt = Defined(s.fitted / count - 3);
    }
    progress.PassDone(pass, r);
  }
  return r;
}

TextPage MomentsPage() {
  TextPage page;
  page.cursor_visible = true;
  page.sections.push_back({TextFrame{1, 1, 80, 24}, {{1, 1, "Calculating...."}}});
  return page;
}

std::string MomentText(const Moment& m) {
  // "Undefined" has 9 characters, so it is preceded by 14 blanks to fill the 23 columns.
  if (!m.defined) return std::string(kMomentWidth - std::string(kUndefinedMoment).size(), ' ') + kUndefinedMoment;
  return RealToText(m.value, kMomentWidth, -1);
}

std::vector<PlacedText> MomentRows(const MomentsResult& moments, int passes) {
  struct Row {
    int pass;
    const char* label;
    const Moment ColumnMoments::*field;
    bool fitted;
  };
  static constexpr Row kRows[] = {
      {1, " Mean of y  :", &ColumnMoments::mean, false},
      {1, " Mean of y' :", &ColumnMoments::mean, true},
      {2, " Variance of y  :", &ColumnMoments::variance, false},
      {2, " Variance of y' :", &ColumnMoments::variance, true},
      {2, " Standard Deviation of y  :", &ColumnMoments::std_dev, false},
      {2, " Standard Deviation of y' :", &ColumnMoments::std_dev, true},
      {3, " Mean absolute deviation of y  :", &ColumnMoments::mean_abs_dev, false},
      {3, " Mean absolute deviation of y' :", &ColumnMoments::mean_abs_dev, true},
      {4, " Skew of y  :", &ColumnMoments::skew, false},
      {4, " Skew of y' :", &ColumnMoments::skew, true},
      {5, " Kurt of y  :", &ColumnMoments::kurt, false},
      {5, " Kurt of y' :", &ColumnMoments::kurt, true},
  };
  std::vector<PlacedText> rows;
  int row = 4;
  for (const Row& r : kRows) {
    if (r.pass <= passes) {
      const ColumnMoments& column = r.fitted ? moments.fitted : moments.y;
      rows.push_back({1, row, r.label + MomentText(column.*(r.field))});
    }
    // The row advances even for rows not yet shown, so each statistic keeps a fixed row: Mean of y
    // on row 4 through Kurt of y' on row 15.
    ++row;
  }
  return rows;
}

}  // namespace qx
