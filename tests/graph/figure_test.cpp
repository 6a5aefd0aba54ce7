// The figure for papers: its curve lies on the fit's values, its ticks
// read well, and its files never replace anything.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cairo.h>

#include <cmath>
#include <filesystem>

#include "data/data_file.h"
#include "fit/solve_review.h"
#include "gfx/png_io.h"
#include "graph/figure.h"
#include "graph/figure_files.h"
#include "graph/figure_ticks.h"
#include "graph/key_loop.h"
#include "graph/panel_keys.h"
#include "graph/view_mapping.h"
#include "plot_fixture.h"
#include "support/temp_files.h"

// Fontconfig, under cairo's text, keeps its caches for the life of the
// process by design; they are no leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace graph {
namespace {

using testing::Area;
using testing::Plot;

TEST(FigureTicks, StepsOfOneTwoOrFiveWithLabelsThatTellThemApart) {
  struct Case {
    long double lo, hi;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {-1, 11, {"0", "2", "4", "6", "8", "10"}},
      {90, 210, {"100", "120", "140", "160", "180", "200"}},
      {-0.5L, 1.5L, {"-0.5", "0", "0.5", "1.0", "1.5"}},
      {0, 1e-7L, {"0", "2.0×10⁻⁸", "4.0×10⁻⁸", "6.0×10⁻⁸", "8.0×10⁻⁸", "1.0×10⁻⁷"}},
      {1e6L, 3.5e6L, {"1.0×10⁶", "1.5×10⁶", "2.0×10⁶", "2.5×10⁶", "3.0×10⁶", "3.5×10⁶"}},
      {1000.0000001L, 1000.0000002L, {"1.00000000012×10³", "1.00000000014×10³", "1.00000000016×10³",
                                      "1.00000000018×10³", "1.00000000020×10³"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> labels;
    for (const Tick& t : NiceTicks(c.lo, c.hi, 6)) labels.push_back(t.label);
    EXPECT_EQ(labels, c.labels) << "range " << static_cast<double>(c.lo) << " .. " << static_cast<double>(c.hi);
  }
  EXPECT_TRUE(NiceTicks(1, 1, 5).empty());
  EXPECT_TRUE(NiceTicks(0, INFINITY, 5).empty());
}

// The figure rendered at twice its size; pixels of the curve's colour
// (default red) found near the fit's value at a column.
class FigurePixels {
 public:
  static constexpr double kScale = 2;
  FigurePixels(const FigureSource& src) : layout(LayoutFigure(src)) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(layout.width * kScale),
                                          static_cast<int>(layout.height * kScale));
    cairo_t* cr = cairo_create(surface_);
    cairo_scale(cr, kScale, kScale);
    DrawFigure(cr, src, layout);
    cairo_destroy(cr);
    cairo_surface_flush(surface_);
  }
  ~FigurePixels() { cairo_surface_destroy(surface_); }

  bool CurveAt(int column, int row) const {
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const auto p = *reinterpret_cast<const std::uint32_t*>(data + row * cairo_image_surface_get_stride(surface_) +
                                                           column * 4);
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return r > 120 && g < 90 && b < 90;
  }
  // The pixel column nearest to x, and the world x at its centre.
  int Column(long double x) const { return static_cast<int>(std::floor(layout.X(x) * kScale)); }
  long double XAtColumn(int column) const {
    const double pt = (column + 0.5) / kScale;
    return layout.x_lo + (layout.x_hi - layout.x_lo) * static_cast<long double>((pt - layout.left) / (layout.right - layout.left));
  }
  // The row index whose pixel centre lies at the value y.
  double RowOf(long double y) const { return layout.Y(y) * kScale - 0.5; }
  // Rows of the plot panel in this column that show the curve.
  std::vector<int> CurveRows(int column) const {
    std::vector<int> rows;
    for (int row = static_cast<int>(layout.top * kScale) + 2; row < layout.bottom * kScale - 2; ++row)
      if (CurveAt(column, row)) rows.push_back(row);
    return rows;
  }
  std::vector<int> CurveRows(long double x) const { return CurveRows(Column(x)); }
  // Dark pixels (text) in a band of points.
  int InkIn(double left, double top, double right, double bottom) const {
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int ink = 0;
    for (int row = static_cast<int>(top * kScale); row < bottom * kScale; ++row)
      for (int column = static_cast<int>(left * kScale); column < right * kScale; ++column) {
        const auto p = *reinterpret_cast<const std::uint32_t*>(
            data + row * cairo_image_surface_get_stride(surface_) + column * 4);
        ink += ((p >> 8) & 0xFF) < 100;
      }
    return ink;
  }

  FigureLayout layout;

 private:
  cairo_surface_t* surface_;
};

struct CurveCase {
  const char* name;
  qx::FitId fit;
  long double a, b, c;
  Area area;
  bool residuals;
  std::vector<long double> xs;  // where the curve is checked
};

class FigureCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(FigureCurve, RunsThroughTheFittedValues) {
  const CurveCase& k = GetParam();
  qx::FitSession session;
  Plot plot{session};
  testing::SetResults(session, k.fit, k.a, k.b, k.c);
  plot.SetData(testing::PairsOnCurve(session, k.fit, testing::Range(k.area.left, k.area.right, 0.7L), 0.3L));
  plot.SetArea(k.area);
  plot.view.Settings.Residuals = k.residuals;
  ViewMapping(plot.view);
  const FigurePixels figure(FigureSource{session, plot.view, k.fit, plot.data_file});
  session.LoadCurrentFit(k.fit);
  for (long double x : k.xs) {
    const int column = figure.Column(x);
    const double expected = figure.RowOf(session.Evaluate(k.fit, figure.XAtColumn(column)));
    const std::vector<int> rows = figure.CurveRows(column);
    ASSERT_FALSE(rows.empty()) << "no curve at x = " << static_cast<double>(x) << " expected row " << expected;
    // One stroke, centred on the value (a steep stroke covers more rows).
    EXPECT_LE(rows.back() - rows.front(), 16) << "x = " << static_cast<double>(x) << " rows " << rows.front() << ".." << rows.back();
    EXPECT_NEAR((rows.front() + rows.back()) / 2.0, expected, 1.0) << "x = " << static_cast<double>(x) << " rows " << rows.front() << ".." << rows.back();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fits, FigureCurve,
    ::testing::Values(
        // Both branches of y = 1 + 2/x around the pole at 0.
        CurveCase{"HyperbolaAroundItsPole", qx::FitOf(6), 1, 2, 0, {-5, 5, -10, 10}, false, {-4, -2.5L, -1.2L, 1.2L, 2.5L, 4}},
        CurveCase{"QuadraticWithResidualPanel", qx::FitOf(2), 1, -2, 0.5L, {-2, 6, -2, 12}, true, {-1.5L, 0, 2, 3.3L, 5}},
        // Nothing left of x = 0 for the logarithm.
        CurveCase{"LogarithmRightOfZero", qx::FitOf(5), 2, 1.5L, 0, {-3, 8, -2, 6}, false, {0.5L, 2, 5, 7.5L}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FigureCurveOff, NoCurveWhenTheScreenDrawsNone) {
  qx::FitSession session;
  Plot plot{session};
  testing::SetResults(session, qx::FitOf(1), 1, 2);
  plot.SetData(testing::PairsOnCurve(session, qx::FitOf(1), {0, 1, 2, 3}, 0.1L));
  plot.SetArea({-1, 4, -1, 8});
  ViewMapping(plot.view);
  {
    const FigurePixels logarithm(FigureSource{session, plot.view, qx::FitOf(5), plot.data_file});
    EXPECT_TRUE(logarithm.CurveRows(-0.5L).empty());  // left of zero: outside the logarithm's domain
  }
  plot.view.Settings.DrawCurve = false;
  const FigurePixels figure(FigureSource{session, plot.view, qx::FitOf(1), plot.data_file});
  for (long double x : {0.0L, 1.5L, 3.0L}) EXPECT_TRUE(figure.CurveRows(x).empty());
}

TEST(FigureNote, ACentredAnswerAddsItsNoteAsTheLastLegendLine) {
  qx::FitSession session;
  Plot plot{session};
  testing::SetResults(session, qx::FitOf(2), 2998001, -5998, 3);  // 1 + 2t + 3t^2 at x = 1000 + t
  plot.SetData(testing::PairsOnCurve(session, qx::FitOf(2), testing::Range(1000, 1001, 0.125L), 0));
  plot.SetArea({999.9L, 1001.1L, -1, 6});
  ViewMapping(plot.view);
  const FigureSource source{session, plot.view, qx::FitOf(2), plot.data_file};
  const FigurePixels plain(source);
  session.FitSolveMethods[2] = qx::SolveMethod::kConditioned;
  const FigurePixels noted(source);
  EXPECT_EQ(noted.layout.legend_lines, plain.layout.legend_lines + 1);
  const double pitch = noted.layout.top - plain.layout.top;
  EXPECT_GT(pitch, 8);
  // The band of the last legend line, inside the frame's sides and above
  // its top: ink with the note, none without.
  const double bottom = noted.layout.top - 15, top = bottom - pitch + 5;
  const double left = noted.layout.left + 5, right = left + 200;
  EXPECT_GT(noted.InkIn(left, top, right, bottom), 50);
  EXPECT_EQ(plain.InkIn(left, top, right, bottom), 0);
}

class FigureFiles : public ::testing::Test {
 protected:
  qx::FitSession session;  // this test's own fitting results
  FigureFiles() {
    testing::SetResults(session, qx::FitOf(1), 1, 2);
    plot.SetData(testing::PairsOnCurve(session, qx::FitOf(1), {0, 1, 2, 3}, 0.1L));
    plot.SetArea({-1, 4, -1, 8});
    ViewMapping(plot.view);
    plot.Draw(qx::FitOf(1));
  }
  FigureSource Source() { return {session, plot.view, qx::FitOf(1), plot.data_file}; }
  Plot plot{session};
  qx::testing::TempDir out;
};

TEST_F(FigureFiles, NumberedLikeReportsAndNeverReplacing) {
  qx::testing::WriteBytes(out.File("1.svg"), {'m', 'i', 'n', 'e'});
  const gfx::Surface& screen = plot.ts.screen.Graphics().Pixels();
  const PlotFileNames first = WritePlotFiles(screen, Source(), out.path());
  EXPECT_EQ(first.png, out.File("2.png"));
  EXPECT_EQ(first.svg, out.File("2.svg"));
  EXPECT_EQ(first.pdf, out.File("2.pdf"));
  EXPECT_EQ(qx::testing::ReadText(out.File("1.svg")), "mine");
  EXPECT_FALSE(std::filesystem::exists(out.File("1.png")));
  EXPECT_EQ(WritePlotFiles(screen, Source(), out.path()).pdf, out.File("3.pdf"));
  EXPECT_TRUE(gfx::ReadPng(first.png) == screen);
  EXPECT_EQ(qx::testing::ReadText(first.svg).rfind("<?xml", 0), 0u);
  EXPECT_EQ(qx::testing::ReadText(first.pdf).rfind("%PDF-", 0), 0u);
  // Only the files themselves: no temporary file is left beside them.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out.path()), {}), 7);
}

TEST_F(FigureFiles, AFailureLeavesNothingAndSaysWhere) {
  const std::string missing = out.File("no/such/dir");
  try {
    WritePlotFiles(plot.ts.screen.Graphics().Pixels(), Source(), missing);
    FAIL() << "no error";
  } catch (const FigureFileError& e) {
    EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
  }
  plot.data_file = out.File("gone.dat");
  EXPECT_THROW(WritePlotFiles(plot.ts.screen.Graphics().Pixels(), Source(), out.path()), qx::DataFileError);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out.path()), {}), 0);
}

// The key writes the screen exactly as shown into the current directory.
TEST_F(FigureFiles, KeyWWritesTheScreenAsShown) {
  const gfx::Surface shown = plot.ts.screen.Graphics().Pixels();
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(out.path());
  ViewerContext ctx{session, plot.ts.screen, plot.view, qx::FitOf(1), plot.data_file};
  const KeyOutcome outcome = HandleKey(ctx, DefaultViewerHooks(), gfx::CharKey('W'));
  std::filesystem::current_path(here);
  EXPECT_EQ(outcome, KeyOutcome::Handled);
  EXPECT_TRUE(gfx::ReadPng(out.File("1.png")) == shown);
  EXPECT_TRUE(std::filesystem::exists(out.File("1.svg")));
  EXPECT_TRUE(std::filesystem::exists(out.File("1.pdf")));
  EXPECT_NE(plot.ts.screen.Text().RowText(3).find("PLOT WRITTEN"), std::string::npos);  // the page that named them
}

}  // namespace
}  // namespace graph
