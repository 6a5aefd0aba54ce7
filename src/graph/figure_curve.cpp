#include "graph/figure_curve.h"

#include "fit/fit_results.h"
#include "graph/curve_trace.h"
#include "graph/view_mapping.h"

namespace graph {
namespace {

// No window and no keys: nothing can cut the trace short.
class NoDisplay : public gfx::Backend {
 public:
  void Show(const gfx::Surface&) override {}
  void Poll(std::vector<gfx::KeyCode>&) override {}
  void Wait(const gfx::Surface&, std::vector<gfx::KeyCode>& keys) override { keys.push_back(gfx::keys::Esc); }
};

class Recorder : public CurveSink {
 public:
  std::vector<CurvePiece> pieces;
  void MoveTo(const CurvePoint& p) override { pieces.push_back({p}); }
  void LineTo(const CurvePoint& p) override {
    if (pieces.empty()) pieces.emplace_back();
    pieces.back().push_back(p);
  }
  // A wall continues the short segment before it.
  void Line(const CurvePoint& from, const CurvePoint& to) override {
    if (!pieces.empty() && !pieces.back().empty()) {
      const CurvePoint& last = pieces.back().back();
      if (last.column == from.column && last.row == from.row) {
        pieces.back().push_back(to);
        return;
      }
    }
    pieces.push_back({from, to});
  }
};

}  // namespace

std::vector<CurvePiece> RecordCurve(qx::FitSession& session, const GraphView& view, qx::FitId fit) {
  gfx::Screen scratch(std::make_unique<NoDisplay>(), nullptr);
  scratch.SetGraphMode();  // never the text screen: it has no font
  GraphView copy = view;
  Recorder recorder;
  DrawContext dc{session, scratch, copy, fit, &recorder};
  session.LoadCurrentFit(fit);
  TraceCurve(dc);
  return std::move(recorder.pieces);
}

}  // namespace graph
