/*
 * Checks the catalog of fit names and equations by index. Indices outside the table give empty
 * texts. The test also fixes the longest stored strings and how many fixed coefficients each
 * numbered fit has.
 */
#include <gtest/gtest.h>

#include "fit/fit_catalog.h"

namespace qx {
namespace {

TEST(FitCatalogTest, TextsAreShownAsStored) {
  // Index 0, negative indices and indices past the table give empty strings rather than failing.
  EXPECT_EQ(FitName(0), "");
  EXPECT_EQ(FitEquation(0), "");
  EXPECT_EQ(FitName(6), "Hyberbolic");
  EXPECT_EQ(FitName(13), "Modified Exponential");
  // Fits 13 and 4 share one stored equation text.
  EXPECT_EQ(FitEquation(13), FitEquation(4));
  EXPECT_EQ(FitName(29), "Correlation");
  EXPECT_EQ(FitEquation(29), "R");
  EXPECT_EQ(FitEquation(30), "\xE5");
  EXPECT_EQ(FitName(31), "");
  EXPECT_EQ(FitName(-1), "");
}

TEST(FitCatalogTest, EveryEntryFitsThirtyCharacters) {
  std::size_t longest_name = 0, longest_equation = 0;
  // kCatalogEntries bounds the table, so every stored entry is measured.
  for (int i = 0; i < kCatalogEntries; ++i) {
    longest_name = std::max(longest_name, FitName(i).size());
    longest_equation = std::max(longest_equation, FitEquation(i).size());
  }
  EXPECT_EQ(longest_name, std::string_view("Reciprocal Hyperbolic").size());
  EXPECT_EQ(longest_equation, std::string_view("Y=A*EXP(-(X-B)^2/(2*C^2))").size());
}

TEST(FitCatalogTest, CoefficientCounts) {
  // Each listed fit number goes through FitOf, and the number is streamed on failure to show which
  // one differed.
  for (int f : {1, 3, 4, 5, 6, 7, 10, 12, 13, 14, 15, 16, 19}) EXPECT_EQ(FixedCoefficientCount(FitOf(f)), 2) << f;
  for (int f : {2, 11, 17, 18, 20, 21, 22, 23, 24, 25, 26, 27, 28}) EXPECT_EQ(FixedCoefficientCount(FitOf(f)), 3) << f;
  // The two fits outside both lists report 0 rather than 2 or 3.
  EXPECT_EQ(FixedCoefficientCount(qx::FitOf(8)), 0);
  EXPECT_EQ(FixedCoefficientCount(qx::FitOf(9)), 0);
}

}  // namespace
}  // namespace qx
