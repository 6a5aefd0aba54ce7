/*
 * Opens the graphics screen when it is first needed and runs the two things shown on it, the graph
 * viewer and the title picture, each of which hides the display again when it ends. GraphicsSystem
 * keeps the fonts and settings for the whole run and creates its Screen only on the first
 * successful OpenScreen, reusing it after every Release. ShowGraph builds a fresh GraphView from
 * the saved configuration and the screen's size, then hands it with the session to RunViewer. A
 * data file error from RunViewer becomes a DataError result rather than escaping to the caller.
 */
#include "graph/graph_viewer.h"

#include "data/data_file.h"
#include "graph/graph_config.h"
#include "graph/key_loop.h"
#include "graph/viewer_pages.h"
#include "sys/printer_config.h"
#include "sys/program_dir.h"

namespace graph {
namespace {

constexpr const char* kWindowTitle = "Varnoquil";

ViewerResult NoDisplay(const std::string& error) {
  // An empty error still yields a line the user can be shown.
  return {ViewerResult::Status::NoDisplay, error.empty() ? "No display for the graph" : error};
}

// A fresh view: defaults, then the saved settings, then the screen's size.
void PrepareView(GraphView& view, gfx::Screen& screen, const std::string& config_dir,
                 const gfx::PrinterPorts& printers) {
  // An empty config_dir falls back to the program's directory; the file names are appended to it
  // as they stand.
  const std::string dir = config_dir.empty() ? sys::ProgramDir() : config_dir;
  view.ConfigFileName = dir + kGraphConfigName;
  view.PrinterConfigFileName = dir + sys::kPrinterConfigName;
  view.Printers = printers;
  LoadGraphConfig(view.ConfigFileName, view.Settings);
  view.Zoom = 1.0L;
  view.GraphMode = gfx::Canvas::kGraphMode;
  // Graphics mode is set before the extents are read, so ScreenRight and ScreenBottom are the
  // graphics canvas's maxima.
  screen.SetGraphMode();
  view.ScreenRight = static_cast<std::int16_t>(screen.Graphics().GetMaxX());
  view.ScreenLeft = 0;
  view.ScreenBottom = static_cast<std::int16_t>(screen.Graphics().GetMaxY());
  view.ScreenTop = 0;
}

}  // namespace

GraphicsSystem::GraphicsSystem(const gfx::FontPaths& paths, GraphicsSettings settings)
    : fonts_(std::make_shared<const gfx::Fonts>(gfx::LoadFonts(paths))), settings_(std::move(settings)) {}

GraphicsSystem::GraphicsSystem(std::shared_ptr<const gfx::Fonts> fonts, std::unique_ptr<gfx::Backend> backend)
    : fonts_(std::move(fonts)) {
  // Without a back end, screen_ stays empty and the first OpenScreen opens a real display.
  if (backend) screen_ = std::make_unique<gfx::Screen>(std::move(backend), fonts_);
}

GraphicsSystem::~GraphicsSystem() = default;

base::Result<gfx::Screen*> GraphicsSystem::OpenScreen() {
  if (!screen_) {
    base::Result<std::unique_ptr<gfx::Backend>> opened = gfx::OpenBackend(kWindowTitle, settings_.display);
    // On failure screen_ stays null, so the next call tries to open the display again.
    if (!opened) return opened.failure();
    screen_ = std::make_unique<gfx::Screen>(std::move(opened).value(), fonts_);
  }
  return screen_.get();
}

void GraphicsSystem::Release() {
  // The Screen object is kept and only the display is let go, so the next OpenScreen returns this
  // same screen.
  if (screen_) screen_->ReleaseDisplay();
}

ViewerResult ShowGraph(GraphicsSystem& system, qx::FitSession& session, qx::FitId fit, const std::string& data_file,
                       const ViewerOptions& options) {
  const base::Result<gfx::Screen*> opened = system.OpenScreen();
  if (!opened) return NoDisplay(opened.error());
  gfx::Screen* screen = *opened;
  GraphView view;
  PrepareView(view, *screen, options.config_dir, system.settings().printers);
  ViewerContext ctx{session, *screen, view, fit, data_file};
  // Left at its default, Closed with no message, when the viewer ends with Esc.
  ViewerResult result;
  try {
    RunViewer(ctx, options.hooks);
  } catch (const qx::DataFileError& e) {
    // The shell owns the data: it is told, and carries on, rather than the
    // whole program ending in the middle of a redraw.
    screen->RestoreCrtMode();
    result = {ViewerResult::Status::DataError, e.what()};
  }
  // Reached both after Esc and after a data error.
  system.Release();
  return result;
}

ViewerResult ShowTitleScreen(GraphicsSystem& system, const TitleWait& wait,
                             const std::function<void()>& on_window) {
  const base::Result<gfx::Screen*> opened = system.OpenScreen();
  if (!opened) return NoDisplay(opened.error());
  gfx::Screen* screen = *opened;
  // A key script's headless screen gets no on_window call.
  if (on_window && !screen->Scripted()) on_window();
  ShowTitlePicture(*screen, wait);
  system.Release();
  return {};
}

}  // namespace graph
