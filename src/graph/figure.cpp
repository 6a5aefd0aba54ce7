/*
 * Renders the current graph as an SVG or PDF figure with cairo: a legend above a framed plot of
 * data markers, the fitted curve and optional grid and pole lines, with an optional residual panel
 * below. LayoutFigure first fixes the page size and the world-to-page mappings (X, Y, ResidualY).
 * It counts the legend lines and, when residuals are shown, scans the data file for the largest
 * residual in view. DrawFigure then paints, in order, the background, the legend, the clipped plot
 * contents, the frames with their ticks, and the axis titles. RenderFigure streams cairo's output
 * into a string and turns any cairo failure into a FigureError.
 */
#include "graph/figure.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "data/data_file.h"
#include "fit/fit_results.h"
#include "fit/solve_review.h"
#include "gfx/palette.h"
#include "graph/curve_trace.h"
#include "graph/figure_curve.h"
#include "graph/figure_ticks.h"
#include "analysis/coefficient_lines.h"
#include "fit/evaluate.h"

namespace graph {
namespace {

// Page coordinates are in points, measured from the top-left corner; the frame spans 414 points
// horizontally.
constexpr double kWidth = 504;        // 7 inches
constexpr double kFrameLeft = 72;     // room for the y tick labels and title
constexpr double kFrameRight = 486;
constexpr double kLegendTop = 16;
constexpr double kLinePitch = 13;
// The page height comes from these heights plus the legend; see LayoutFigure.
constexpr double kPlotHeight = 288;
constexpr double kResidualGap = 10;
constexpr double kResidualHeight = 96;
constexpr double kTickLength = 4;
constexpr int kSubSteps = 4;          // curve vertices per screen column
constexpr const char* kFont = "DejaVu Sans";

struct Colour {
  double r, g, b;
};

// The screen's colour, darkened where it would vanish on white paper.
Colour PaperColour(int index) {
  switch (index) {
    case gfx::color::White: return {0, 0, 0};
    case gfx::color::Yellow: return {0.75, 0.6, 0};
    case gfx::color::LightGray: return {0.4, 0.4, 0.4};
    case gfx::color::LightCyan: return {0, 0.6, 0.6};
    case gfx::color::LightGreen: return {0, 0.6, 0};
    default: break;
  }
  // Indices without an override take the palette colour scaled from 0..255 to 0..1; an index
  // outside the palette falls back to black.
  if (index < 0 || index >= gfx::kPaletteSize) return {0, 0, 0};
  const gfx::Rgb c = gfx::kVgaPalette[static_cast<std::size_t>(index)];
  return {c.r / 255.0, c.g / 255.0, c.b / 255.0};
}

void SetColour(cairo_t* cr, const Colour& c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

void Font(cairo_t* cr, double size, bool bold = false) {
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

// Uses the advance rather than the ink extent, so alignment uses the same width that the pen
// moves.
double TextWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return e.x_advance;
}

// align: 0 left, 0.5 centre, 1 right of x; the baseline at y.
void Text(cairo_t* cr, double x, double y, const std::string& text, double align = 0) {
  // For example, with align 0.5 a label 40 points wide starts 20 points left of x.
  cairo_move_to(cr, x - align * TextWidth(cr, text), y);
  cairo_show_text(cr, text.c_str());
}

// The legend and LayoutFigure both use this list, so the counted legend lines match the lines
// drawn.
std::vector<qx::analysis_detail::NamedCoefficient> Coefficients(const FigureSource& src) {
  return qx::analysis_detail::ReportCoefficients(src.session, src.fit, true);
}

bool ShowsStatistics(const FigureSource& src) {
  // Every fit except the polynomial shows statistics; the polynomial shows them only once
  // PolyStatsReady has been set.
  return src.fit != qx::kPolynomialFit || src.view.PolyStatsReady;
}

// As on the screen: only coefficients that did not come from the classic
// solve say how they were found.
bool ShowsMethodNote(const FigureSource& src) {
  // The range test comes first, so FitSolveMethods is indexed only for a real fit.
  return src.fit >= qx::kFirstFit && src.fit <= qx::kLastFit &&
         src.session.FitSolveMethods[static_cast<std::size_t>(src.fit)] == qx::SolveMethod::kConditioned;
}

std::string AxisTitle(const GraphView& v, bool x_axis) {
  const std::string& typed = x_axis ? v.XLabel : v.YLabel;
  // A typed label is used only when axis labels are on and the label is non-empty; it is converted
  // from code page 437 to UTF-8 for cairo.
  if (v.AxisLabels && !typed.empty()) return Cp437ToUtf8(typed);
  return x_axis ? "x" : "y";
}

double Clamp(double v, double lo, double hi) { return std::min(std::max(v, lo), hi); }

// Every pair of the data file, in file order.
template <typename Visit>
void ForEachPair(const std::string& data_file, Visit visit) {
  // The file is opened afresh on each call and read block by block; the block callback returns
  // true so that every block is read.
  qx::DataFileReader reader(data_file);
  qx::ReadAllBlocks(reader, qx::BlockPairs(reader.PairCount()), [&](std::span<const qx::DataPair> block) {
    for (const qx::DataPair& p : block) visit(p.x, p.y);
    return true;
  });
}

// Markers that would land on one another (within a fifth of a point) are
// drawn once: a figure of a million pairs stays a file of reasonable size.
// One bit per cell of the panel, whatever the number of pairs.
class MarkerThinning {
 public:
  // The grid covers the panel plus a 5-point margin on each side, at 5 cells per point. For
  // example, a 414 by 288 panel gives (414+10)*5+1 = 2121 columns and (288+10)*5+1 = 1491 rows,
  // about 3.2 million bits.
  MarkerThinning(double left, double top, double right, double bottom)
      : left_(left - kMargin), top_(top - kMargin),
        columns_(static_cast<std::size_t>((right - left + 2 * kMargin) * kCells) + 1),
        rows_(static_cast<std::size_t>((bottom - top + 2 * kMargin) * kCells) + 1),
        seen_(columns_ * rows_) {}
  bool FirstAt(double x, double y) {
    const double cx = std::floor((x - left_) * kCells), cy = std::floor((y - top_) * kCells);
    // A point outside the grid returns false and is never drawn; the negated test also rejects NaN
    // coordinates.
    if (!(cx >= 0 && cy >= 0 && cx < static_cast<double>(columns_) && cy < static_cast<double>(rows_))) return false;
    const std::size_t i = static_cast<std::size_t>(cy) * columns_ + static_cast<std::size_t>(cx);
    // The first point to reach a cell claims it, so later points in the same cell are skipped.
    if (seen_[i]) return false;
    seen_[i] = true;
    return true;
  }

 private:
  static constexpr double kMargin = 5, kCells = 5;
  double left_, top_;
  std::size_t columns_, rows_;
  std::vector<bool> seen_;
};

void DrawLegend(cairo_t* cr, const FigureSource& src, const FigureLayout& l) {
  const GraphSettings& s = src.view.Settings;
  const Colour curve = PaperColour(s.CurveColor);
  double y = kLegendTop + 11;
  // The curve's sample, its name, and the data marker's sample.
  SetColour(cr, curve);
  // A screen line thickness of 3 doubles the stroke width on paper.
  cairo_set_line_width(cr, s.LineThickness == 3 ? 1.6 : 0.8);
  cairo_move_to(cr, l.left, y - 4);
  cairo_line_to(cr, l.left + 24, y - 4);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  Font(cr, 12, true);
  const std::string title = Cp437ToUtf8(std::string(qx::FitName(src.fit))) + " Fit";
  Text(cr, l.left + 30, y, title);
  // The data marker sample sits 24 points past the end of the bold title.
  const double marker_x = l.left + 30 + TextWidth(cr, title) + 24;
  cairo_set_line_width(cr, 0.6);
  cairo_new_sub_path(cr);
  cairo_arc(cr, marker_x, y - 4, 2.2, 0, 2 * M_PI);
  cairo_stroke(cr);
  Font(cr, 10);
  Text(cr, marker_x + 6, y, "data");

  y += kLinePitch;
  Font(cr, 10);
  Text(cr, l.left, y, Cp437ToUtf8(std::string(qx::FitEquation(src.fit))));
  const auto coefs = Coefficients(src);
  // Coefficients go two per line, at the left and at the middle of the frame; each even index
  // starts a new line. Five coefficients therefore take 3 lines, matching (coefs + 1) / 2 in
  // LayoutFigure.
  for (std::size_t i = 0; i < coefs.size(); ++i) {
    if (i % 2 == 0) y += kLinePitch;
    const double x = l.left + (i % 2 == 0 ? 0 : (l.right - l.left) / 2);
    Text(cr, x, y, std::string(1, coefs[i].letter) + " = " + FigureNumber(coefs[i].value, 12));
  }
  if (ShowsStatistics(src)) {
    const qx::FitResult& r = src.session.FitResults[static_cast<std::size_t>(src.fit)];
    y += kLinePitch;
    Text(cr, l.left, y,
         "R = " + FigureNumber(r.Correlation, 8) + "     σ = " + FigureNumber(r.StdError, 6) +
             "     max. error = " + FigureNumber(r.MaxError, 6));
  }
  if (ShowsMethodNote(src)) {
    y += kLinePitch;
    Text(cr, l.left, y, "Note: " + qx::SolveMethodLine(qx::SolveMethod::kConditioned));
  }
}

void ClipTo(cairo_t* cr, double left, double top, double right, double bottom) {
  // This save stays on cairo's stack; the caller must pair it with a cairo_restore to lift the
  // clip.
  cairo_save(cr);
  cairo_rectangle(cr, left, top, right - left, bottom - top);
  cairo_clip(cr);
}

// Ticks inward on all four sides; labels on the left, and below when asked.
void DrawFrame(cairo_t* cr, const FigureLayout& l, double top, double bottom, const std::vector<Tick>& xt,
               const std::vector<Tick>& yt, auto y_of, bool x_labels) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.8);
  cairo_rectangle(cr, l.left, top, l.right - l.left, bottom - top);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 0.6);
  Font(cr, 9);
  for (const Tick& t : xt) {
    const double x = l.X(t.value);
    cairo_move_to(cr, x, bottom);
    cairo_line_to(cr, x, bottom - kTickLength);
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x, top + kTickLength);
    cairo_stroke(cr);
    if (x_labels) Text(cr, x, bottom + 12, t.label, 0.5);
  }
  for (const Tick& t : yt) {
    const double y = y_of(t.value);
    cairo_move_to(cr, l.left, y);
    cairo_line_to(cr, l.left + kTickLength, y);
    cairo_move_to(cr, l.right, y);
    cairo_line_to(cr, l.right - kTickLength, y);
    cairo_stroke(cr);
    // Labels are right-aligned 4 points left of the frame and lowered 3 points to sit about level
    // with their tick.
    Text(cr, l.left - 4, y + 3, t.label, 1);
  }
}

void DrawGridLines(cairo_t* cr, const FigureLayout& l, double top, double bottom, const std::vector<Tick>& xt,
                   const std::vector<Tick>& yt, auto y_of) {
  // All grid lines are collected into one path and stroked once.
  cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
  cairo_set_line_width(cr, 0.4);
  for (const Tick& t : xt) {
    cairo_move_to(cr, l.X(t.value), top);
    cairo_line_to(cr, l.X(t.value), bottom);
  }
  for (const Tick& t : yt) {
    cairo_move_to(cr, l.left, y_of(t.value));
    cairo_line_to(cr, l.right, y_of(t.value));
  }
  cairo_stroke(cr);
}

void DrawPoleLines(cairo_t* cr, const FigureSource& src, const FigureLayout& l) {
  // FindPoles writes into the view it is given, so a copy receives the pole fields and the shown
  // view stays untouched. No refinement is passed, so the poles come from the last fitting run's
  // coefficients.
  GraphView copy = src.view;
  if (!FindPoles(src.session, copy, src.fit)) return;
  const double dash[] = {3, 2};
  cairo_set_dash(cr, dash, 2, 0);
  SetColour(cr, PaperColour(gfx::color::Blue));
  cairo_set_line_width(cr, 0.6);
  for (int i = 0; i < copy.PoleCount; ++i) {
    const double x = l.X(i == 0 ? copy.Pole1 : copy.Pole2);
    cairo_move_to(cr, x, l.top);
    cairo_line_to(cr, x, l.bottom);
  }
  cairo_stroke(cr);
  // Clearing the dash keeps later strokes solid.
  cairo_set_dash(cr, nullptr, 0, 0);
}

// A point of the screen's trace in figure terms. Values far off the plot
// are held a plot's height beyond its edge, keeping their direction (as
// the screen holds them just off its edge).
double CurveY(const FigureLayout& l, const GraphView& v, const CurvePoint& p) {
  const double span = l.bottom - l.top;
  double y;
  // A finite curve value maps straight to the page.
  if (p.on_curve && std::isfinite(static_cast<double>(p.y))) {
    y = l.Y(p.y);
  } else if (!p.on_curve) {
    // A wall end carries no value: a negative row (the top wall) goes one plot height above the
    // plot, any other row one plot height below it.
    y = p.row < 0 ? l.top - span : l.bottom + span;
  } else {
    // A non-finite value is recovered from the clamped screen row by inverting row = ScreenBottom
    // - (YScale * y + YOffset).
    const long double height = v.ScreenBottom - p.row;
    y = l.Y((height - v.YOffset) / v.YScale);
  }
  return Clamp(y, l.top - span, l.bottom + span);
}

void DrawCurve(cairo_t* cr, const FigureSource& src, const FigureLayout& l) {
  const GraphSettings& s = src.view.Settings;
  // The pieces are the screen trace as RecordCurve records it, so breaks at poles and walls match
  // the screen.
  const std::vector<CurvePiece> pieces = RecordCurve(src.session, src.view, src.fit);
  SetColour(cr, PaperColour(s.CurveColor));
  cairo_set_line_width(cr, s.LineThickness == 3 ? 1.6 : 0.8);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const double span = l.bottom - l.top;
  for (const CurvePiece& piece : pieces) {
    if (piece.empty()) continue;
    cairo_move_to(cr, l.X(piece[0].x), CurveY(l, src.view, piece[0]));
    for (std::size_t i = 1; i < piece.size(); ++i) {
      const CurvePoint& a = piece[i - 1];
      const CurvePoint& b = piece[i];
      // Between two neighbouring columns the figure has room for more
      // vertices than the screen; a value that fails is left out.
      if (a.on_curve && b.on_curve && std::abs(a.column - b.column) == 1) {
        // With 4 sub-steps, k = 1..3 adds points at a quarter, a half and three quarters of the
        // gap. For example, a.x = 1 and b.x = 2 give 1.25, 1.5 and 1.75.
        for (int k = 1; k < kSubSteps; ++k) {
          const long double x = a.x + (b.x - a.x) * k / kSubSteps;
          const long double y = src.session.Evaluate(src.fit, x);
          if (std::isfinite(static_cast<double>(y))) cairo_line_to(cr, l.X(x), Clamp(l.Y(y), l.top - span, l.bottom + span));
        }
      }
      cairo_line_to(cr, l.X(b.x), CurveY(l, src.view, b));
    }
    cairo_stroke(cr);
  }
}

void DrawDataMarkers(cairo_t* cr, const FigureSource& src, const FigureLayout& l) {
  MarkerThinning thinning(l.left, l.top, l.right, l.bottom);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.6);
  ForEachPair(src.data_file, [&](long double x, long double y) {
    const double fx = l.X(x), fy = l.Y(y);
    // The 5-point slack matches the thinning margin, so markers partly inside the frame are still
    // drawn and the clip trims them.
    if (!(fx > l.left - 5 && fx < l.right + 5 && fy > l.top - 5 && fy < l.bottom + 5)) return;
    if (!thinning.FirstAt(fx, fy)) return;
    cairo_new_sub_path(cr);
    cairo_arc(cr, fx, fy, 2.2, 0, 2 * M_PI);
    cairo_stroke(cr);
  });
}

void DrawResidualPanel(cairo_t* cr, const FigureSource& src, const FigureLayout& l, const std::vector<Tick>& xt) {
  // Three ticks are asked for over the symmetric residual range.
  const std::vector<Tick> rt = NiceTicks(l.res_lo, l.res_hi, 3);
  auto y_of = [&l](long double r) { return l.ResidualY(r); };
  ClipTo(cr, l.left, l.res_top, l.right, l.res_bottom);
  if (src.view.Settings.Grid) DrawGridLines(cr, l, l.res_top, l.res_bottom, xt, rt, y_of);
  const double dash[] = {3, 2};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
  cairo_set_line_width(cr, 0.6);
  // A dashed line marks zero residual.
  cairo_move_to(cr, l.left, l.ResidualY(0));
  cairo_line_to(cr, l.right, l.ResidualY(0));
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  MarkerThinning thinning(l.left, l.res_top, l.right, l.res_bottom);
  SetColour(cr, PaperColour(gfx::color::Green));
  ForEachPair(src.data_file, [&](long double x, long double y) {
    if (!(x >= l.x_lo && x <= l.x_hi)) return;
    // Each residual is the fitted value minus the observed y, measured only for pairs within the x
    // range in view.
    const double fx = l.X(x), fy = l.ResidualY(src.session.Evaluate(src.fit, x) - y);
    if (!std::isfinite(fy) || !thinning.FirstAt(fx, fy)) return;
    cairo_new_sub_path(cr);
    cairo_arc(cr, fx, fy, 1.6, 0, 2 * M_PI);
    cairo_fill(cr);
  });
  // This restore lifts the clip set above, so the frame and tick labels can be drawn outside the
  // panel.
  cairo_restore(cr);
  DrawFrame(cr, l, l.res_top, l.res_bottom, xt, rt, y_of, true);
  Font(cr, 10);
  cairo_save(cr);
  // The label is centred on the panel's middle and reads upwards after the quarter-turn rotation.
  cairo_move_to(cr, 18, (l.res_top + l.res_bottom) / 2);
  cairo_rotate(cr, -M_PI / 2);
  cairo_rel_move_to(cr, -TextWidth(cr, "residual") / 2, 0);
  cairo_show_text(cr, "residual");
  cairo_restore(cr);
}

}  // namespace

double FigureLayout::X(long double x) const {
  // A linear map of x_lo to left and x_hi to right; for example, with x from 0 to 10, x = 5 lands
  // at 72 + 0.5 * 414 = 279.
  return left + static_cast<double>((x - x_lo) / (x_hi - x_lo)) * (right - left);
}
double FigureLayout::Y(long double y) const {
  // The y axis is flipped, so y_hi maps to top and y_lo to bottom.
  return top + static_cast<double>((y_hi - y) / (y_hi - y_lo)) * (bottom - top);
}
double FigureLayout::ResidualY(long double r) const {
  return res_top + static_cast<double>((res_hi - r) / (res_hi - res_lo)) * (res_bottom - res_top);
}

FigureLayout LayoutFigure(const FigureSource& src) {
  const GraphView& v = src.view;
  FigureLayout l;
  l.width = kWidth;
  l.left = kFrameLeft;
  l.right = kFrameRight;
  l.x_lo = v.Left;
  l.x_hi = v.Right;
  l.y_lo = v.Bottom;
  l.y_hi = v.Top;
  const std::size_t coefs = Coefficients(src).size();
  // The legend counts a title line and an equation line, then the coefficient lines, then the
  // statistics and method-note lines when shown. For example, 3 coefficients with statistics give
  // 2 + 2 + 1 = 5 lines, so top = 16 + 5 * 13 + 14 = 95.
  l.legend_lines = 2 + static_cast<int>((coefs + 1) / 2) + (ShowsStatistics(src) ? 1 : 0) +
                   (ShowsMethodNote(src) ? 1 : 0);
  l.top = kLegendTop + l.legend_lines * kLinePitch + 14;
  l.bottom = l.top + kPlotHeight;
  double lowest = l.bottom;
  l.residuals = v.Settings.Residuals;
  if (l.residuals) {
    l.res_top = l.bottom + kResidualGap;
    l.res_bottom = l.res_top + kResidualHeight;
    lowest = l.res_bottom;
    // Symmetric about zero, over the pairs in view.
    src.session.LoadCurrentFit(src.fit);
    long double biggest = 0;
    ForEachPair(src.data_file, [&](long double x, long double y) {
      if (!(x >= v.Left && x <= v.Right)) return;
      const long double r = std::fabs(src.session.Evaluate(src.fit, x) - y);
      if (std::isfinite(static_cast<double>(r)) && r > biggest) biggest = r;
    });
    // When no positive finite residual was found, the range falls back to ±1.1; the negated test
    // also catches NaN.
    if (!(biggest > 0)) biggest = 1;
    // Adds 10% headroom so the largest residual stays inside the panel.
    l.res_lo = -biggest * 1.1L;
    l.res_hi = biggest * 1.1L;
  }
  // Leaves room below the lowest panel for the tick labels and for the x title, which sits at
  // lowest + 30.
  l.height = lowest + 14 + 18 + 10;
  return l;
}

void DrawFigure(cairo_t* cr, const FigureSource& src, const FigureLayout& l) {
  const GraphSettings& s = src.view.Settings;
  src.session.LoadCurrentFit(src.fit);
  // This outer save is paired with the last restore at the end of the function.
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 0, 0, l.width, l.height);
  cairo_fill(cr);

  DrawLegend(cr, src, l);

  const std::vector<Tick> xt = NiceTicks(l.x_lo, l.x_hi, 6);
  const std::vector<Tick> yt = NiceTicks(l.y_lo, l.y_hi, 6);
  auto y_of = [&l](long double y) { return l.Y(y); };
  // The clip keeps the grid, pole lines, markers and curve inside the frame; the restore that
  // follows lifts it before the frame is drawn.
  ClipTo(cr, l.left, l.top, l.right, l.bottom);
  if (s.Grid) DrawGridLines(cr, l, l.top, l.bottom, xt, yt, y_of);
  if (s.PoleMarking) DrawPoleLines(cr, src, l);
  DrawDataMarkers(cr, src, l);
  if (s.DrawCurve) DrawCurve(cr, src, l);
  cairo_restore(cr);
  // The main plot labels its x ticks only when there is no residual panel; otherwise that panel
  // carries the labels.
  DrawFrame(cr, l, l.top, l.bottom, xt, yt, y_of, !l.residuals);
  if (l.residuals) DrawResidualPanel(cr, src, l, xt);

  // Axis titles.
  cairo_set_source_rgb(cr, 0, 0, 0);
  Font(cr, 11);
  const double lowest = l.residuals ? l.res_bottom : l.bottom;
  Text(cr, (l.left + l.right) / 2, lowest + 30, AxisTitle(src.view, true), 0.5);
  const std::string y_title = AxisTitle(src.view, false);
  cairo_save(cr);
  cairo_move_to(cr, 18, (l.top + l.bottom) / 2);
  cairo_rotate(cr, -M_PI / 2);
  cairo_rel_move_to(cr, -TextWidth(cr, y_title) / 2, 0);
  cairo_show_text(cr, y_title.c_str());
  cairo_restore(cr);
  cairo_restore(cr);
}

namespace {

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  // The closure is the output string; each chunk cairo emits is appended to it, and success is
  // always reported.
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string RenderFigure(const FigureSource& src, FigureFormat format) {
  const FigureLayout layout = LayoutFigure(src);
  std::string bytes;
  cairo_surface_t* surface =
      format == FigureFormat::Svg
          ? cairo_svg_surface_create_for_stream(Append, &bytes, layout.width, layout.height)
          : cairo_pdf_surface_create_for_stream(Append, &bytes, layout.width, layout.height);
  cairo_t* cr = cairo_create(surface);
  // On an exception both cairo objects are released before it propagates.
  try {
    DrawFigure(cr, src, layout);
  } catch (...) {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    throw;
  }
  // The context's status is read before the context is destroyed.
  const cairo_status_t drawn = cairo_status(cr);
  cairo_destroy(cr);
  // Finishing the surface flushes its remaining output into bytes and reports any error in writing
  // it.
  cairo_surface_finish(surface);
  const cairo_status_t finished = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  // An error from drawing takes precedence over one from finishing.
  const cairo_status_t status = drawn != CAIRO_STATUS_SUCCESS ? drawn : finished;
  if (status != CAIRO_STATUS_SUCCESS) throw FigureError(std::string("cairo: ") + cairo_status_to_string(status));
  return bytes;
}

}  // namespace graph
