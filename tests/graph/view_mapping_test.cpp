// The viewing area: its start from the data, the mapping, and the keys that
// move, scale and zoom it.

#include <gtest/gtest.h>

#include <cmath>

#include "graph/view_mapping.h"

namespace graph {
namespace {

// x runs from 0 to 10 and y from 100 to 200.
constexpr DataRanges kData{0, 10, 100, 200};

void ExpectArea(const GraphView& v, long double l, long double r, long double b, long double t) {
  // The tolerance grows with the size of the corners: for kData it is 1e-15 × 222.
  const long double tol = 1e-15L * (std::fabs(r) + std::fabs(t) + 1);
  EXPECT_NEAR(v.Left, l, tol);
  EXPECT_NEAR(v.Right, r, tol);
  EXPECT_NEAR(v.Bottom, b, tol);
  EXPECT_NEAR(v.Top, t, tol);
}

TEST(ViewMapping, DataFillTheMiddleWithATenthAsMargin) {
  GraphView v;
  ResetView(v, kData);
  // A tenth of each range is added on each side: 1 for x, 10 for y.
  ExpectArea(v, -1, 11, 90, 210);
  const GridSpacing g = ViewMapping(v);
  EXPECT_NEAR(g.gx, 1, 1e-15);
  EXPECT_NEAR(g.gy, 10, 1e-14);
  // A step is a fifth of the area: 12 / 5 = 2.4 and 120 / 5 = 24.
  EXPECT_NEAR(v.XStep, 2.4L, 1e-15);
  EXPECT_NEAR(v.YStep, 24, 1e-14);
  // The area's corners land on the screen's corners.
  EXPECT_NEAR(v.XScale * v.Left + v.XOffset, 0, 1e-12);
  EXPECT_NEAR(v.XScale * v.Right + v.XOffset, 639, 1e-12);
  // Bottom maps to pixel 0 and top to 479, so y grows upward here.
  EXPECT_NEAR(v.YScale * v.Bottom + v.YOffset, 0, 1e-12);
  EXPECT_NEAR(v.YScale * v.Top + v.YOffset, 479, 1e-12);
  EXPECT_NEAR(ColumnToX(v, 639), 11, 1e-15);
}

TEST(ViewMapping, GridSpacingGivesFiveToFiftyIntervals) {
  struct Case {
    long double width, spacing, halved;
  };
  // The spacing is a power of ten that splits the width into 5 to 50 intervals: width 6 gives 1 (6
  // intervals), 4 gives 0.1 (40) and 49 gives 1. Halving changes x only.
  const Case cases[] = {{6, 1, 0.5}, {4, 0.1L, 0.05L}, {60, 10, 5}, {5, 1, 0.5}, {49, 1, 0.5}, {1e-7L, 1e-8L, 5e-9L}};
  for (const Case& c : cases) {
    GraphView v;
    v.Left = 3;
    v.Right = 3 + c.width;
    v.Bottom = 0;
    v.Top = c.width;
    EXPECT_NEAR(ViewMapping(v).gx, c.spacing, c.spacing * 1e-15L) << "width " << double(c.width);
    v.Settings.HalveXGrid = true;
    EXPECT_NEAR(ViewMapping(v).gx, c.halved, c.halved * 1e-15L) << "width " << double(c.width);
    EXPECT_NEAR(ViewMapping(v).gy, c.spacing, c.spacing * 1e-15L) << "height " << double(c.width);
  }
}

// Constant data would leave the area without width or height.
TEST(ViewMapping, ConstantDataAreWidenedInsteadOfDividingByZero) {
  struct Case {
    DataRanges d;
    long double left, right, bottom, top;
  };
  // A zero-width range becomes the value ± a tenth of its size, or ± 1 at zero: 5 gives 4.5 to
  // 5.5, and 2 gives 1.8 to 2.2. The non-constant -3 to 0 gets the usual margin of 0.3.
  const Case cases[] = {
      {{5, 5, 0, 10}, 4.5L, 5.5L, -1, 11},
      {{0, 0, 2, 2}, -1, 1, 1.8L, 2.2L},
      {{-3, 0, 0, 0}, -3.3L, 0.3L, -1, 1},
  };
  for (const Case& c : cases) {
    GraphView v;
    ResetView(v, c.d);
    ExpectArea(v, c.left, c.right, c.bottom, c.top);
    ViewMapping(v);
    EXPECT_TRUE(std::isfinite(v.XScale) && std::isfinite(v.YScale));
    EXPECT_TRUE(std::isfinite(v.XOffset) && std::isfinite(v.YOffset));
  }
}

TEST(ViewMapping, AnAreaThatLostItsWidthIsWidenedByTheMapping) {
  GraphView v;
  v.Left = v.Right = 4;
  v.Bottom = 0;
  v.Top = 1;
  ViewMapping(v);
  EXPECT_LT(v.Left, v.Right);
  EXPECT_TRUE(std::isfinite(v.XScale));
}

TEST(ViewMapping, ZoomStopsAtItsLimitsWithoutChangingTheArea) {
  GraphView v;
  ResetView(v, kData);
  for (int i = 0; i < 23; ++i) ZoomIn(v);
  // 23 doublings reach 2^23; the 24th leaves both the zoom and the area alone.
  EXPECT_EQ(v.Zoom, 8388608.0L);
  GraphView before = v;
  ZoomIn(v);
  EXPECT_EQ(v.Zoom, before.Zoom);
  EXPECT_EQ(v.Left, before.Left);
  EXPECT_EQ(v.Top, before.Top);

  ResetView(v, kData);
  v.Zoom = 1;
  for (int i = 0; i < 6; ++i) ZoomOut(v);
  // Six halvings from 1 give 1/64, the lowest zoom.
  EXPECT_EQ(v.Zoom, 1.0L / 64);
  before = v;
  ZoomOut(v);
  EXPECT_EQ(v.Zoom, before.Zoom);
  EXPECT_EQ(v.Right, before.Right);
}

TEST(ViewMapping, ZoomHalvesAndDoublesAboutTheCentre) {
  GraphView v;
  ResetView(v, kData);
  ZoomIn(v);
  // The zoom works about the centre (5, 150): width 12 halves to 6 and height 120 to 60.
  ExpectArea(v, 2, 8, 120, 180);
  ZoomOut(v);
  ZoomOut(v);
  ExpectArea(v, -7, 17, 30, 270);
  EXPECT_EQ(v.Zoom, 0.5L);
}

TEST(ViewMapping, EqualRangesSpanAllFourExtremes) {
  GraphView v;
  v.Zoom = 8;
  EqualRanges(v, kData);
  // Both axes span 0 to 200, the lowest and highest of all four values, plus a tenth of 20 on each
  // side; the zoom returns to 1.
  ExpectArea(v, -20, 220, -20, 220);
  EXPECT_EQ(v.Zoom, 1);
}

TEST(ViewMapping, PanAndScaleKeys) {
  struct Case {
    const char* name;
    void (*act)(GraphView&);
    long double l, r, b, t;
  };
  // A pan moves by one step, 2.4 or 24, times its count. [ and ] move the right edge by a tenth of
  // the width, and { and } move the top by a tenth of the height. Alt-X and Alt-Y halve the range
  // with the left or bottom edge fixed.
  const Case cases[] = {
      {"up", [](GraphView& v) { PanVertical(v, 1); }, -1, 11, 114, 234},
      {"down", [](GraphView& v) { PanVertical(v, -1); }, -1, 11, 66, 186},
      {"left", [](GraphView& v) { PanHorizontal(v, -1); }, -3.4L, 8.6L, 90, 210},
      {"right three", [](GraphView& v) { PanHorizontal(v, 3); }, 6.2L, 18.2L, 90, 210},
      {"down three", [](GraphView& v) { PanVertical(v, -3); }, -1, 11, 18, 138},
      {"[", [](GraphView& v) { ScaleX(v, -1); }, -1, 9.8L, 90, 210},
      {"]", [](GraphView& v) { ScaleX(v, 1); }, -1, 12.2L, 90, 210},
      {"{", [](GraphView& v) { ScaleY(v, -1); }, -1, 11, 90, 198},
      {"}", [](GraphView& v) { ScaleY(v, 1); }, -1, 11, 90, 222},
      {"Alt-X", [](GraphView& v) { HalveXRange(v); }, -1, 5, 90, 210},
      {"Alt-Y", [](GraphView& v) { HalveYRange(v); }, -1, 11, 90, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GraphView v;
    ResetView(v, kData);
    // ViewMapping sets the steps that the pans use.
    ViewMapping(v);
    c.act(v);
    ExpectArea(v, c.l, c.r, c.b, c.t);
    EXPECT_EQ(v.Zoom, 1);
  }
}

TEST(ViewMapping, RepeatedBracketShrinksAboutAFixedLeft) {
  GraphView v;
  ResetView(v, kData);
  long double width = v.Right - v.Left;
  for (int i = 0; i < 5; ++i) {
    ScaleX(v, -1);
    // Each [ takes a tenth of the current width, so 12 becomes 10.8, then 9.72.
    width *= 0.9L;
    EXPECT_EQ(v.Left, -1);
    EXPECT_NEAR(v.Right - v.Left, width, 1e-15);
  }
}

TEST(ViewMapping, NewAreaNeedsPositiveWidthAndHeight) {
  GraphView v;
  ResetView(v, kData);
  // The arguments come as left, top, right, bottom.
  EXPECT_TRUE(SetArea(v, 0, 10, 10, 0));
  ExpectArea(v, 0, 10, 0, 10);
  EXPECT_FALSE(SetArea(v, 0, 0, 10, 10));
  // A failed SetArea leaves the previous area as it was.
  EXPECT_FALSE(SetArea(v, 5, 10, 5, 0));
  ExpectArea(v, 0, 10, 0, 10);
}

}  // namespace
}  // namespace graph
