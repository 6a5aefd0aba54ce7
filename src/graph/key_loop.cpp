/*
 * Drives the viewer: each pass redraws the plot, then reads keys until one is handled or means
 * quit, then clears the screen for the next pass. HandleKey first tries the whole key code in
 * HandleCode and only then the key's character in HandleCharacter. HandleCode's optional bool
 * tells three cases apart: not its key, handled, and Esc. The analysis letters call the actions in
 * ViewerHooks, and a key whose action is empty counts as ignored, so it causes no redraw. Settings
 * toggled here live in the view and take effect at the next redraw.
 */
#include "graph/key_loop.h"

#include <optional>

#include "graph/graph_config.h"
#include "graph/plot_render.h"
#include "graph/view_mapping.h"
#include "graph/viewer_pages.h"

namespace graph {
namespace {

namespace keys = gfx::keys;

bool Run(const ViewerAction& action, ViewerContext& ctx) {
  // An empty action returns false, which HandleCharacter turns into Ignored.
  if (!action) return false;
  action(ctx);
  return true;
}

// C and P need the polynomial's statistics first, once per opening. When
// they could not be obtained (the statistics action has told the user why)
// the panel or report would show stale ones, so it is left out.
bool RunWithPolyStats(const ViewerAction& action, const ViewerHooks& hooks, ViewerContext& ctx) {
  if (!action) return false;
  // Only the polynomial fit needs this, and only until PolyStatsReady is set. Without a poly_stats
  // hook, the action runs without it.
  if (ctx.fit == qx::kPolynomialFit && !ctx.view.PolyStatsReady && hooks.poly_stats) {
    hooks.poly_stats(ctx);
    // Returns true although the action was skipped, so the key still counts as handled and the
    // plot is redrawn after the statistics action's message.
    if (!ctx.view.PolyStatsReady) return true;
  }
  action(ctx);
  return true;
}

void Reset(const qx::FitSession& session, GraphView& v) {
  ResetView(v, CurrentDataRanges(session));
  // Zoom returns to 1, the value PrepareView starts with.
  v.Zoom = 1;
}

// Whole key codes; nullopt when the code is not one of them.
std::optional<bool> HandleCode(ViewerContext& ctx, gfx::KeyCode key) {
  GraphView& v = ctx.view;
  GraphSettings& s = v.Settings;
  switch (key) {
    case keys::F1: ShowHotkeyHelp(ctx.screen); break;
    case keys::AltF1: s.Grid = !s.Grid; break;
    case keys::F2: s.GridLabels = !s.GridLabels; break;
    // MarkStyle cycles through -1..10. F3 from 10 wraps to -1, and Redraw draws no points at -1;
    // AltF3 from -1 wraps to 10.
    case keys::F3: s.MarkStyle = s.MarkStyle + 1 > 10 ? -1 : static_cast<std::int16_t>(s.MarkStyle + 1); break;
    case keys::AltF3: s.MarkStyle = s.MarkStyle - 1 < -1 ? 10 : static_cast<std::int16_t>(s.MarkStyle - 1); break;
    case keys::F4: s.ZoomBox = !s.ZoomBox; break;
    case keys::F5: s.Titling = !s.Titling; break;
    case keys::F6: s.LineThickness = s.LineThickness == 1 ? 3 : 1; break;
    case keys::AltF6: s.DrawCurve = !s.DrawCurve; break;
    case keys::F7: s.PoleMarking = !s.PoleMarking; break;
    case keys::F8: EqualRanges(v, CurrentDataRanges(ctx.session)); break;
    // CurveColor cycles through 1..15 and never takes 0: from 15 it goes back to 1.
    case keys::F9: s.CurveColor = s.CurveColor + 1 > 15 ? 1 : static_cast<std::uint16_t>(s.CurveColor + 1); break;
    case keys::F10: EnterViewingArea(ctx.screen, v); break;
    case keys::Ins: EnterAxisLabels(ctx.screen, v); break;
    case keys::Up: PanVertical(v, 1); break;
    case keys::Down: PanVertical(v, -1); break;
    case keys::Left: PanHorizontal(v, -1); break;
    case keys::Right: PanHorizontal(v, 1); break;
    case keys::CtrlPgUp: PanVertical(v, 3); break;
    case keys::CtrlPgDn: PanVertical(v, -3); break;
    case keys::CtrlLeft: PanHorizontal(v, -3); break;
    case keys::CtrlRight: PanHorizontal(v, 3); break;
    case keys::AltX: HalveXRange(v); break;
    case keys::AltY: HalveYRange(v); break;
    // false is turned into Quit by HandleKey.
    case keys::Esc: return false;
    default: return std::nullopt;
  }
  return true;
}

KeyOutcome HandleCharacter(ViewerContext& ctx, const ViewerHooks& hooks, char ch) {
  GraphView& v = ctx.view;
  GraphSettings& s = v.Settings;
  bool handled = true;
  switch (ch) {
    case 'H': case 'h': ShowHotkeyHelp(ctx.screen); break;
    case 'Q': case 'q': s.Residuals = !s.Residuals; break;
    case 'M': case 'm': handled = Run(hooks.moments, ctx); break;
    case 'S': case 's': SaveGraphConfig(v.ConfigFileName, s); break;
    case 'P': case 'p': handled = RunWithPolyStats(hooks.report, hooks, ctx); break;
    case 'E': case 'e': handled = Run(hooks.print, ctx); break;
    case 'W': case 'w': handled = Run(hooks.export_plot, ctx); break;
    case 'F': case 'f': handled = RunWithPolyStats(hooks.refinement, hooks, ctx); break;
    // L is handled without any action, so pressing it only redraws the plot.
    case 'L': case 'l': break;
    case '[': ScaleX(v, -1); break;
    case ']': ScaleX(v, +1); break;
    case '{': ScaleY(v, -1); break;
    case '}': ScaleY(v, +1); break;
    case '/': s.HalveXGrid = !s.HalveXGrid; break;
    case '?': s.HalveYGrid = !s.HalveYGrid; break;
    case 'C': case 'c': handled = RunWithPolyStats(hooks.coefficients, hooks, ctx); break;
    // Unlike the other letters, case matters here: Z zooms out and z zooms in.
    case 'Z': ZoomOut(v); break;
    case 'z': ZoomIn(v); break;
    case 'D': case 'd': handled = Run(hooks.data_comparison, ctx); break;
    case 'V': case 'v': handled = Run(hooks.value_calculator, ctx); break;
    case 'R': case 'r': Reset(ctx.session, v); break;
    default: handled = false;
  }
  return handled ? KeyOutcome::Handled : KeyOutcome::Ignored;
}

}  // namespace

KeyOutcome HandleKey(ViewerContext& ctx, const ViewerHooks& hooks, gfx::KeyCode key) {
  // An engaged optional ends the lookup: true means Handled, false means Quit.
  if (const std::optional<bool> code = HandleCode(ctx, key)) return *code ? KeyOutcome::Handled : KeyOutcome::Quit;
  // Only the key's character is passed on, so a keypad "/" reaches the same case as the main
  // keyboard's.
  return HandleCharacter(ctx, hooks, static_cast<char>(gfx::CharOf(key)));
}

void RunViewer(ViewerContext& ctx, const ViewerHooks& hooks) {
  gfx::Screen& screen = ctx.screen;
  // Keys pressed before the viewer opened are discarded.
  screen.FlushKeyboard();
  // The view starts from the data's area once per opening, and later passes keep any panning or
  // zooming.
  ResetView(ctx.view, CurrentDataRanges(ctx.session));
  for (;;) {
    DrawContext dc{ctx.session, screen, ctx.view, ctx.fit};
    Redraw(dc, ctx.data_file);
    KeyOutcome outcome;
    do outcome = HandleKey(ctx, hooks, screen.ReadKeyCode());
    while (outcome == KeyOutcome::Ignored);
    // Every redraw therefore starts from an empty screen.
    screen.Graphics().ClearDevice();
    if (outcome == KeyOutcome::Quit) {
      screen.RestoreCrtMode();
      return;
    }
  }
}

}  // namespace graph
