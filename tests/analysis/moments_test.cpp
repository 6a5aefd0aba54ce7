/*
 * Tests ComputeMoments, which reads a data file in five reported passes. It yields the mean,
 * variance, standard deviation, mean absolute deviation, skew and kurtosis of y and of the chosen
 * fit's y'. Each Moment pairs a value with a defined flag, and several tests check the cases where
 * the flag is false. It also covers MomentText, which formats one moment, and MomentRows, which
 * lays out the rows after a given pass. Each fixture test goes through Moments, which also checks
 * the passes came as 1 to 5 in order.
 */
#include "analysis/moments.h"

#include <gtest/gtest.h>

#include "analysis_fixture.h"
#include "data/data_file.h"

namespace qx {
namespace {

using testing::AnalysisTest;
using testing::SameBits;

class RecordingMoments : public MomentsProgress {
 public:
  void PassDone(int pass, const MomentsResult&) override { passes.push_back(pass); }
  std::vector<int> passes;
};

class MomentsTest : public AnalysisTest {
 protected:
  MomentsResult Moments(const std::string& path, FitId fit) {
    RecordingMoments progress;
    MomentsResult r = ComputeMoments(session, path, fit, progress);
    // Even an empty file reports all five passes.
    EXPECT_EQ(progress.passes, (std::vector<int>{1, 2, 3, 4, 5}));
    return r;
  }
};

// Compares the defined flag and the exact bits of each of the six moments through member pointers,
// which is stricter than ==.
void ExpectSameColumns(const ColumnMoments& a, const ColumnMoments& b) {
  for (auto field : {&ColumnMoments::mean, &ColumnMoments::variance, &ColumnMoments::std_dev,
                     &ColumnMoments::mean_abs_dev, &ColumnMoments::skew, &ColumnMoments::kurt}) {
    EXPECT_EQ((a.*field).defined, (b.*field).defined);
    EXPECT_TRUE(SameBits((a.*field).value, (b.*field).value));
  }
}

TEST_F(MomentsTest, OneToFiveHasTheTextbookMoments) {
  // The y values are 1 to 5. The squared deviations sum to 10, so the variance is 10/4 = 2.5. The
  // mean absolute deviation is 6/5 = 1.2. The fourth powers average 34/5 = 6.8, and 6.8/2.5² − 3
  // gives −1.912.
  const std::string path = Fit(Curve(5, [](long double x) { return x; }, 1));
  const MomentsResult r = Moments(path, qx::FitOf(1));
  EXPECT_EQ(r.pairs, 5);
  EXPECT_EQ(MomentText(r.y.mean), " 3.00000000000000E+0000");
  EXPECT_EQ(MomentText(r.y.variance), " 2.50000000000000E+0000");
  EXPECT_EQ(MomentText(r.y.std_dev), " 1.58113883008419E+0000");
  EXPECT_EQ(MomentText(r.y.mean_abs_dev), " 1.20000000000000E+0000");
  EXPECT_EQ(MomentText(r.y.skew), " 0.00000000000000E+0000");
  EXPECT_EQ(MomentText(r.y.kurt), "-1.91200000000000E+0000");
}

TEST_F(MomentsTest, AFitThroughTheDataGivesTheSameColumns) {
  const std::string path = Fit(Curve(5, [](long double x) { return 2 * x; }, 1));
  // Fit 1 is set to give y' = 2x exactly, so the y' column repeats y bit for bit.
  session.FitResults[1] = {0, 2, 0, 1, 0, 0, 0, 1};  // y = 2x exactly
  const MomentsResult r = Moments(path, qx::FitOf(1));
  ExpectSameColumns(r.y, r.fitted);
}

TEST_F(MomentsTest, AFullLastBlockGivesTheSameAsOneBlock) {
  // 2000 pairs: one full block and an empty one per pass; compare with the
  // same statistics gathered in one go.
  std::vector<DataPair> pairs;
  long double sum = 0;
  for (int i = 0; i < 2000; ++i) {
    // The values (i*37 mod 101)/7 are not exact in binary. Summing them in file order is what the
    // exact bit comparison relies on.
    pairs.push_back({static_cast<long double>(i), static_cast<long double>((i * 37) % 101) / 7});
    sum = sum + pairs.back().y;
  }
  const MomentsResult r = Moments(Write(pairs), qx::FitOf(1));
  EXPECT_EQ(r.pairs, 2000);
  EXPECT_TRUE(SameBits(r.y.mean.value, sum / 2000));
  long double squares = 0;
  for (const DataPair& p : pairs) squares = squares + (p.y - r.y.mean.value) * (p.y - r.y.mean.value);
  // The variance divides by n−1, here 1999.
  EXPECT_TRUE(SameBits(r.y.variance.value, squares / 1999));
}

TEST_F(MomentsTest, ValuesWithoutSpreadHaveNoSkewOrKurtosis) {
  // Constant y that cannot be summed exactly; y' of the unfitted polynomial is 0.
  session.PolyCoef = {};
  // With PolyCoef cleared, the polynomial gives y' = 0 everywhere, so both columns have zero
  // spread.
  const MomentsResult r = Moments(Write({{1, 0.1L}, {2, 0.1L}, {3, 0.1L}}), kPolynomialFit);
  for (const ColumnMoments* c : {&r.y, &r.fitted}) {
    EXPECT_TRUE(c->mean.defined);
    EXPECT_EQ(c->variance.value, 0);
    EXPECT_EQ(c->std_dev.value, 0);
    EXPECT_EQ(c->mean_abs_dev.value, 0);
    EXPECT_TRUE(c->variance.defined && c->std_dev.defined && c->mean_abs_dev.defined);
    // With a zero spread, skew and kurtosis are undefined rather than a division result.
    EXPECT_FALSE(c->skew.defined);
    EXPECT_FALSE(c->kurt.defined);
  }
  // An undefined moment shows as "Undefined", right-aligned in the value's width.
  EXPECT_EQ(MomentText(r.y.skew), "              Undefined");
}

TEST_F(MomentsTest, OnePairHasAMeanButNoSpread) {
  const MomentsResult r = Moments(Write({{2, 5}}), qx::FitOf(1));
  EXPECT_TRUE(r.y.mean.defined);
  EXPECT_EQ(r.y.mean.value, 5);
  EXPECT_TRUE(r.y.mean_abs_dev.defined);
  EXPECT_EQ(r.y.mean_abs_dev.value, 0);
  // One pair makes the n−1 divisor 0, so the variance and everything derived from it are
  // undefined.
  for (const Moment* m : {&r.y.variance, &r.y.std_dev, &r.y.skew, &r.y.kurt}) EXPECT_FALSE(m->defined);
}

TEST_F(MomentsTest, AnEmptyFileHasNoMoments) {
  const MomentsResult r = Moments(Write({}), qx::FitOf(1));
  // For an empty file every row, means included, reads Undefined.
  for (const PlacedText& row : MomentRows(r, 5)) EXPECT_NE(row.text.find("Undefined"), std::string::npos) << row.text;
}

TEST_F(MomentsTest, AMissingFileIsAnError) {
  RecordingMoments progress;
  // The missing file surfaces as a DataFileError from ComputeMoments itself.
  EXPECT_THROW(ComputeMoments(session, dir_.File("missing.dat"), qx::FitOf(1), progress), DataFileError);
}

TEST(MomentsPageTest, RowsAppearPassByPass) {
  MomentsResult r;
  r.pairs = 5;
  r.y.mean = {true, 3};
  r.fitted.mean = {true, 3};
  // No row exists before pass 1. Pass 1 adds the two mean rows at rows 4 and 5.
  EXPECT_EQ(MomentRows(r, 0).size(), 0u);
  const std::vector<PlacedText> first = MomentRows(r, 1);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0], (PlacedText{1, 4, " Mean of y  : 3.00000000000000E+0000"}));
  EXPECT_EQ(first[1].row, 5);
  EXPECT_EQ(first[1].text.substr(0, 13), " Mean of y' :");
  const std::vector<PlacedText> all = MomentRows(r, 5);
  // After pass 5, all twelve rows are present, a y and a y' row per statistic, on rows 4 to 15.
  // Index 6 is the mean absolute deviation of y.
  ASSERT_EQ(all.size(), 12u);
  EXPECT_EQ(all[6].text.substr(0, 32), " Mean absolute deviation of y  :");
  EXPECT_EQ(all[11].row, 15);
  // Only the means were set in r, so the last row still reads Undefined.
  EXPECT_EQ(all[11].text, " Kurt of y' :              Undefined");

  const TextPage page = MomentsPage();
  EXPECT_TRUE(page.cursor_visible);
  // The page's second screen row holds the frame edges around "Calculating....".
  EXPECT_EQ(testing::PictureRow(page, 2), "|Calculating....                                                               |");
}

}  // namespace
}  // namespace qx
