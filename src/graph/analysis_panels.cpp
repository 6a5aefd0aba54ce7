// The text panels of the keys C, D, V and M and the polynomial statistics
// page: the analyses give the pages as data, these draw them and read the
// keys.

#include "fit/fit_results.h"
#include "graph/curve_trace.h"
#include "graph/panel_keys.h"
#include "graph/text_page_view.h"
#include "graph/viewer_message.h"
#include "analysis/coefficient_panel.h"
#include "analysis/data_comparison.h"
#include "analysis/moments.h"
#include "analysis/poly_stats.h"
#include "analysis/value_calculator.h"

namespace graph {
namespace {

namespace keys = gfx::keys;

// The progress of a long pass is drawn into the text screen; polling the
// keyboard lets a window show it while the pass goes on (the keys that
// arrive meanwhile are dropped before the next wait).
class PolyStatsScreen final : public qx::PolyStatsProgress {
 public:
  // Each finished block wipes the text screen and draws only its one progress line, so just the
  // latest line is ever visible.
  explicit PolyStatsScreen(gfx::Screen& screen) : screen_(screen) {}
  void BlockDone(const qx::PlacedText& line) override {
    gfx::TextScreen& t = screen_.Text();
    t.ClrScr();
    DrawTexts(t, {line});
    screen_.KeyPressed();
  }

 private:
  gfx::Screen& screen_;
};

// Unlike the polynomial progress, each pass draws its rows without clearing the screen, so the
// page that ShowMoments drew beforehand stays underneath them.
class MomentsScreen final : public qx::MomentsProgress {
 public:
  explicit MomentsScreen(gfx::Screen& screen) : screen_(screen) {}
  void PassDone(int pass, const qx::MomentsResult& moments) override {
    DrawTexts(screen_.Text(), qx::MomentRows(moments, pass));
    screen_.KeyPressed();
  }

 private:
  gfx::Screen& screen_;
};

// Cursor keys are matched by key code first. Every other key is matched by its character: 27 is
// Esc and 13 is Enter. Anything else becomes kOther, which Press still receives.
qx::ComparisonKey ComparisonKeyOf(gfx::KeyCode k) {
  switch (k) {
    case keys::Up: return qx::ComparisonKey::kUp;
    case keys::Down: return qx::ComparisonKey::kDown;
    case keys::PgUp: return qx::ComparisonKey::kPageUp;
    case keys::PgDn: return qx::ComparisonKey::kPageDown;
    default: break;
  }
  switch (gfx::CharOf(k)) {
    case 27: return qx::ComparisonKey::kEsc;
    case 13: return qx::ComparisonKey::kEnter;
    default: return qx::ComparisonKey::kOther;
  }
}

// Returns an empty set when FindPoles finds no poles. Otherwise it copies the count and positions
// that FindPoles has just written into the shared view, so the view's pole fields change as a side
// effect.
qx::PoleSet PolesOf(ViewerContext& ctx) {
  if (!FindPoles(ctx.session, ctx.view, ctx.fit)) return {};
  return {ctx.view.PoleCount, ctx.view.Pole1, ctx.view.Pole2};
}

}  // namespace

void ObtainPolyStats(ViewerContext& ctx) {
  gfx::Screen& screen = ctx.screen;
  screen.RestoreCrtMode();
  DrawTextPage(screen.Text(), qx::PolyStatsPage());
  PolyStatsScreen progress(screen);
  qx::PolyStatsPass(ctx.session, ctx.data_file, progress);
  // The flag is set once the pass completes; the figure's legend shows the polynomial fit's
  // statistics only after this.
  ctx.view.PolyStatsReady = true;
  DrawTextSection(screen.Text(), qx::PolyStatsDonePrompt());
  WaitAndDiscardKey(screen);
  screen.SetGraphMode();
}

void ShowCoefficients(ViewerContext& ctx) {
  gfx::Screen& screen = ctx.screen;
  screen.RestoreCrtMode();
  DrawTextPage(screen.Text(), qx::CoefficientPanel(ctx.session, ctx.fit));
  WaitAndDiscardKey(screen);
  screen.SetGraphMode();
}

void ShowDataComparison(ViewerContext& ctx) {
  gfx::Screen& screen = ctx.screen;
  screen.RestoreCrtMode();
  DrawTextPage(screen.Text(), qx::DataComparisonPage(ctx.session, ctx.fit));
  // The session's current fit is set before the comparison table is built from the session.
  ctx.session.LoadCurrentFit(ctx.fit);
  qx::DataComparison table(ctx.session, ctx.data_file, ctx.fit);
  // The rows are redrawn, keys typed during the redraw are dropped, and one key is read; the loop
  // runs until Press returns false.
  do {
    DrawTexts(screen.Text(), table.Rows());
    screen.FlushKeyboard();
  } while (table.Press(ComparisonKeyOf(screen.ReadKeyCode())));
  screen.SetGraphMode();
}

void RunValueCalculator(ViewerContext& ctx) {
  gfx::Screen& screen = ctx.screen;
  gfx::TextScreen& t = screen.Text();
  screen.RestoreCrtMode();
  // Each round redraws the page, reads at most kValueInputLength characters at the input field and
  // shows the result until a key is pressed; a line that EndsCalculator accepts leaves the loop.
  for (;;) {
    DrawTextPage(t, qx::ValueCalculatorPage(ctx.fit));
    t.GotoXY(qx::kValueInputColumn, qx::kValueInputRow);
    const std::string line = screen.ReadLine(qx::kValueInputLength);
    t.SetCursorVisible(false);
    if (qx::EndsCalculator(line)) break;
    const long double x = qx::ValueInputX(line);
    // Poles are looked up again for every value, and the fit is loaded only after FindPoles and
    // before CalculateValue.
    const qx::PoleSet poles = PolesOf(ctx);
    ctx.session.LoadCurrentFit(ctx.fit);
    DrawTexts(t, qx::ValueResultLines(qx::CalculateValue(ctx.session, ctx.fit, x, poles)));
    WaitAndDiscardKey(screen);
  }
  screen.SetGraphMode();
}

void ShowMoments(ViewerContext& ctx) {
  gfx::Screen& screen = ctx.screen;
  screen.RestoreCrtMode();
  DrawTextPage(screen.Text(), qx::MomentsPage());
  MomentsScreen progress(screen);
  qx::ComputeMoments(ctx.session, ctx.data_file, ctx.fit, progress);
  WaitAndDiscardKey(screen);
  // The cursor is hidden only after the wait, so it stays as the moment rows left it while the
  // results are read.
  screen.Text().SetCursorVisible(false);
  screen.SetGraphMode();
}

}  // namespace graph
