/*
 * Writes the batch mode's picture files with no window. An offscreen screen is put in graphics
 * mode, the saved display settings are loaded, and the view is reset to the data's ranges and
 * redrawn once. That frame becomes the PNG, and the same redrawn view feeds the SVG and PDF
 * figures. File, figure and data errors come back as their message instead of escaping.
 */
#include "graph/figure_batch.h"

#include "data/data_file.h"
#include "gfx/backend.h"
#include "gfx/screen.h"
#include "graph/figure_files.h"
#include "graph/graph_config.h"
#include "graph/plot_render.h"
#include "graph/view_mapping.h"
#include "sys/program_dir.h"

namespace graph {
namespace {

// Nobody watches and nobody types.
class Offscreen : public gfx::Backend {
 public:
  void Show(const gfx::Surface&) override {}
  void Poll(std::vector<gfx::KeyCode>&) override {}
  // Wait reports Esc at once, so any wait during drawing ends immediately instead of blocking.
  void Wait(const gfx::Surface&, std::vector<gfx::KeyCode>& keys) override { keys.push_back(gfx::keys::Esc); }
};

}  // namespace

std::string WriteBatchPictures(std::shared_ptr<const gfx::Fonts> fonts, qx::FitSession& session, qx::FitId fit,
                               const std::string& data_file, const BatchPictures& files,
                               const std::string& config_dir) {
  gfx::Screen screen(std::make_unique<Offscreen>(), std::move(fonts));
  GraphView view;
  // An empty config_dir means the settings file beside the program.
  view.ConfigFileName = (config_dir.empty() ? sys::ProgramDir() : config_dir) + kGraphConfigName;
  LoadGraphConfig(view.ConfigFileName, view.Settings);
  screen.SetGraphMode();
  // The extents are read only after SetGraphMode, and are set before the view is reset and
  // redrawn.
  view.ScreenRight = static_cast<std::int16_t>(screen.Graphics().GetMaxX());
  view.ScreenBottom = static_cast<std::int16_t>(screen.Graphics().GetMaxY());
  ResetView(view, CurrentDataRanges(session));
  // The batch run obtains the polynomial's statistics with its fit.
  view.PolyStatsReady = fit == qx::kPolynomialFit;
  try {
    DrawContext dc{session, screen, view, fit};
    // The redraw derives the view's mapping, which RenderFigure requires the view to hold.
    Redraw(dc, data_file);
    const FigureSource src{session, view, fit, data_file};
    // The files are written in the order PNG, SVG, PDF; the first failure returns, and files
    // written before it stay.
    if (!files.png.empty()) WriteScreenPng(files.png, screen.Graphics().Pixels());
    if (!files.svg.empty()) WriteWholeFile(files.svg, RenderFigure(src, FigureFormat::Svg));
    if (!files.pdf.empty()) WriteWholeFile(files.pdf, RenderFigure(src, FigureFormat::Pdf));
  } catch (const FigureFileError& e) {
    return e.what();
  } catch (const FigureError& e) {
    return e.what();
  } catch (const qx::DataFileError& e) {
    return e.what();
  }
  return "";
}

}  // namespace graph
