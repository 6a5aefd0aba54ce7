// E: the graphics screen on the printer chosen in the shell.

#include "gfx/printer_dump.h"
#include "graph/panel_keys.h"
#include "graph/viewer_message.h"
#include "sys/printer_config.h"

namespace graph {
namespace {

// The hotkey hint at the bottom of the plot is no part of the graph.
void BlankHotkeyHint(gfx::Canvas& g, const GraphView& v) {
  const gfx::ViewPort saved = g.GetViewSettings();
  g.SetViewPort(v.ScreenRight / 2 - 60, v.ScreenBottom - 10, v.ScreenRight - 249, v.ScreenBottom, true);
  g.ClearViewPort();
  g.SetViewPort(saved.x1, saved.y1, saved.x2, saved.y2, saved.clip);
}

}  // namespace

void PrintGraph(ViewerContext& ctx) {
  const std::string path =
      ctx.view.PrinterConfigFileName.empty() ? sys::PrinterConfigPath() : ctx.view.PrinterConfigFileName;
  const base::Result<sys::PrinterConfig> read = sys::LoadPrinterConfigForPrint(path);
  // A file that is there but cannot be read hides the user's choice, and
  // printing on a guess could waste paper.
  if (!read) {
    ShowViewerMessage(ctx.screen, "CANNOT READ THE PRINTER SETTINGS", path + ": " + read.error());
    return;
  }
  gfx::Canvas& g = ctx.screen.Graphics();
  BlankHotkeyHint(g, ctx.view);
  gfx::Screen& screen = ctx.screen;
  const gfx::KeyPoll keys{[&screen] { return screen.KeyPressed(); }, [&screen] { return screen.ReadKeyCode(); }};
  // A printer that fails stops the dump without a word, as a printer that
  // runs out of paper would; one the user gave up waiting for is named.
  const gfx::PrinterChoice printer{sys::IsEpson(*read), sys::LptNumber(*read)};
  const std::string result = gfx::PrintScreen(g, printer, ctx.view.Printers, keys);
  if (result.find("abandoned") != std::string::npos) ShowViewerMessage(ctx.screen, "PRINTING ABANDONED", result);
}

}  // namespace graph
