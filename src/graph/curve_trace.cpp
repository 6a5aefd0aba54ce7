#include "graph/curve_trace.h"

#include <cmath>

#include "fit/fit_results.h"
#include "fit/evaluate.h"
#include "fit/fit_poles.h"
#include "fit/fit_table.h"
#include "numerics/ext_math.h"
#include "numerics/fpu_guard.h"
#include "numerics/xmath.h"

namespace graph {
namespace {

constexpr long double kUnitEnd = 0.99999999L;
// Rows that keep a run off the screen without losing its direction.
constexpr int kBelowRow = 640, kFarBelowRow = 642, kFarAboveRow = -2;
constexpr int kWallTopRow = -1, kWallBottomRow = 482;

long double F(DrawContext& dc, long double x) {
  dc.view.Probe.x = x;
  dc.view.Probe.y = dc.session.Evaluate(dc.fit, x);
  return dc.view.Probe.y;
}

CurvePoint PointOfColumn(DrawContext& dc, int c) {
  GraphView& v = dc.view;
  const long double x = c / v.XScale - v.XOffset / v.XScale;
  const long double y = F(dc, x);
  return {c, v.ScreenBottom - qx::RoundClampScreen(v.YScale * y + v.YOffset), x, y, true};
}

// The drawing goes to the canvas, or only to the sink when there is one.
void MoveTo(DrawContext& dc, const CurvePoint& p) {
  if (dc.curve_sink)
    dc.curve_sink->MoveTo(p);
  else
    dc.canvas().MoveTo(p.column, p.row);
}
void LineTo(DrawContext& dc, const CurvePoint& p) {
  if (dc.curve_sink)
    dc.curve_sink->LineTo(p);
  else
    dc.canvas().LineTo(p.column, p.row);
}
void Line(DrawContext& dc, const CurvePoint& a, const CurvePoint& b) {
  if (dc.curve_sink)
    dc.curve_sink->Line(a, b);
  else
    dc.canvas().Line(a.column, a.row, b.column, b.row);
}

std::int16_t PoleColumn(const GraphView& v, long double p) { return qx::RoundClampInt(v.XScale * p + v.XOffset); }

// The two probes a tiny fraction of a pixel from the pole (side -1 left,
// +1 right), then the last two columns before it and the wall, upwards
// when the curve rises towards the pole.
void PoleWall(DrawContext& dc, long double p, int side) {
  if (!qx::Spec(dc.fit).pole_walls) return;
  GraphView& v = dc.view;
  const long double eps = 10000000000.0L / v.Zoom;
  const int pc = qx::RoundClampScreen(v.XScale * p + v.XOffset);
  const long double w = v.Right - v.Left;
  long double y1, y2;
  if (side > 0) {
    y1 = F(dc, p + 2 * w / (640 * eps));
    y2 = F(dc, p + w / (640 * eps));
  } else {
    y1 = F(dc, p - 2 * w / (640 * eps));
    y2 = F(dc, p - w / (640 * eps));
  }
  const CurvePoint far = PointOfColumn(dc, pc + 2 * side);
  const CurvePoint near = PointOfColumn(dc, pc + side);
  Line(dc, far, near);
  CurvePoint edge = near;
  edge.row = y2 - y1 >= 0 ? kWallTopRow : kWallBottomRow;
  edge.on_curve = false;
  Line(dc, near, edge);
}

}  // namespace

CurveDomain DomainOf(qx::FitId fit) { return qx::Spec(fit).curve; }

bool FindPoles(const qx::FitSession& session, GraphView& v, qx::FitId fit, const qx::RefinedFit* refined) {
  const qx::FitSpec* spec = &qx::Spec(fit);
  if (refined != nullptr && refined->fit != fit) refined = nullptr;
  const qx::FitResult r = qx::IsFit(fit) ? session.FitResults[fit] : qx::FitResult{};
  v.CoefA = r.A;
  v.CoefB = r.B;
  v.CoefC = r.C;
  // Every fit with poles keeps A, B (and C) in that order when refined.
  if (refined != nullptr) {
    v.CoefA = refined->coef[0];
    v.CoefB = refined->count > 1 ? refined->coef[1] : 0;
    v.CoefC = refined->count > 2 ? refined->coef[2] : 0;
  } else if (spec->classic_poles_of != qx::FitId::None) {
    spec = &qx::Spec(spec->classic_poles_of);
    const qx::FitResult& q = session.FitResults[spec->id];
    v.CoefA = q.A;
    v.CoefB = q.B;
    v.CoefC = q.C;
  }
  const qx::PolePositions poles = qx::DrawnPoles(*spec, v.CoefA, v.CoefB, v.CoefC);
  if (poles.count == 0) return false;
  v.PoleCount = poles.count;
  v.Pole1 = poles.at[0];
  if (poles.count == 2) v.Pole2 = poles.at[1];
  return true;
}

bool TraceSpan(DrawContext& dc, int from, int to) {
  // Whatever an evaluation outside the curve left in the exception record
  // (the pole search, the walls, the grid) must not end this span at once.
  qx::ResetFpu();
  const int step = from < to ? 1 : -1;
  int c = from + step;
  MoveTo(dc, PointOfColumn(dc, c));
  while (step > 0 ? c < to : c > to) {
    if (dc.EscPressed()) return false;
    CurvePoint p = PointOfColumn(dc, c);
    if (qx::TakeFpuError()) return true;
    if (p.row > kBelowRow)
      p.row = kFarBelowRow;
    else if (p.row < 0)
      p.row = kFarAboveRow;
    LineTo(dc, p);
    c += step;
  }
  return true;
}

void PoleWallLeft(DrawContext& dc, long double p) { PoleWall(dc, p, -1); }
void PoleWallRight(DrawContext& dc, long double p) { PoleWall(dc, p, +1); }

void TraceCurve(DrawContext& dc) {
  GraphView& v = dc.view;
  const CurveDomain domain = DomainOf(dc.fit);
  if (domain == CurveDomain::None) return;
  if (domain == CurveDomain::AllX) {
    v.CurveFirstColumn = qx::RoundClampInt(v.XScale * v.Left + v.XOffset);
    v.CurveLastColumn = qx::RoundClampInt(v.XScale * v.Right + v.XOffset);
  } else {
    if (v.Right < 0) return;
    v.CurveFirstColumn =
        v.Left < 0 ? qx::RoundClampInt(v.XOffset) : qx::RoundClampInt(v.XScale * v.Left + v.XOffset);
    v.CurveLastColumn = (domain == CurveDomain::UnitInterval && v.Right >= 1)
                            ? qx::RoundClampInt(v.XScale * kUnitEnd + v.XOffset)
                            : qx::RoundClampInt(v.XScale * v.Right + v.XOffset);
  }
  const int F = v.CurveFirstColumn, L = v.CurveLastColumn;
  if (!FindPoles(dc.session, v, dc.fit, dc.refined)) {
    TraceSpan(dc, F, L);
    return;
  }
  long double PL = v.Pole1, PR = v.Pole2;
  if (v.PoleCount == 2 && PR < PL) std::swap(PL, PR);
  const int pl = PoleColumn(v, PL);
  const bool pl_in = F <= pl && pl <= L;

  // A pole inside the traced columns: each half traced from the pole
  // outwards. Only the all-x class stops the whole curve on Esc.
  auto around = [&](long double p, int pc) {
    PoleWallLeft(dc, p);
    const bool done = TraceSpan(dc, pc - 1, F);
    if (done || domain != CurveDomain::AllX) {
      PoleWallRight(dc, p);
      TraceSpan(dc, pc + 1, L);
    }
  };

  if (v.PoleCount == 1) {
    if (pl_in)
      around(PL, pl);
    else
      TraceSpan(dc, F, L);
    return;
  }
  const int pr = PoleColumn(v, PR);
  const bool pr_in = F <= pr && pr <= L;
  if (pl_in && pr_in) {
    const auto m = static_cast<std::int16_t>(qx::RoundClampLong(v.XScale * (v.Pole1 + v.Pole2) / 2 + v.XOffset));
    PoleWallLeft(dc, PL);
    if (!TraceSpan(dc, pl - 1, F)) return;
    PoleWallRight(dc, PL);
    if (!TraceSpan(dc, pl + 1, m + 1)) return;
    PoleWallLeft(dc, PR);
    if (!TraceSpan(dc, pr - 1, m - 1)) return;
    PoleWallRight(dc, PR);
    TraceSpan(dc, pr + 1, L);
  } else if (pl < F && pr_in) {
    around(PR, pr);
  } else if (pl_in && pr > L) {
    around(PL, pl);
  } else {
    TraceSpan(dc, F, L);
  }
}

}  // namespace graph
