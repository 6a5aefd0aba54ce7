#pragma once
// The graph viewer as the rest of the program sees it.
//
//   graph::GraphicsSystem gfx_system;          // at start-up; throws gfx::FontError
//   graph::ShowTitleScreen(gfx_system);        // unless batch or /VIEW
//   ...
//   app.Suspend();                             // the shell lets go of the terminal
//   graph::ViewerResult r = graph::ShowGraph(gfx_system, session, fit, data_file);
//   app.Resume();
//   if (!r.ok()) ShowError(r.message);         // e.g. no display: the shell goes on
//
// The window (or the headless back end of a key script) is opened
// the first time it is needed and hidden again whenever the viewer or the
// title screen is left, so the terminal is the user's again.

#include <functional>
#include <memory>
#include <string>

#include "fit/fit_catalog.h"
#include "fit/fit_session.h"
#include "gfx/backend.h"
#include "gfx/fonts.h"
#include "gfx/screen.h"
#include "graph/panel_keys.h"
#include "graph/viewer_hooks.h"
#include "graph/viewer_pages.h"

namespace graph {

// What the program takes from its environment for the graphics: the
// display (or key script) and the printer ports' devices.
struct GraphicsSettings {
  gfx::DisplaySettings display;
  gfx::PrinterPorts printers;
};

// The graphics system, prepared once for the whole run of the program.
class GraphicsSystem {
 public:
  // Loads the stroked and console fonts. Throws gfx::FontError: the caller
  // writes "ERROR REGISTERING FONT:" followed by what() and ends with exit
  // code 1.
  explicit GraphicsSystem(const gfx::FontPaths& paths = {}, GraphicsSettings settings = {});
  // With fonts and a back end already at hand (tests).
  GraphicsSystem(std::shared_ptr<const gfx::Fonts> fonts, std::unique_ptr<gfx::Backend> backend);
  ~GraphicsSystem();

  // The screen, opening the display on first use. Without a display the
  // failure is one line to show the user.
  base::Result<gfx::Screen*> OpenScreen();
  // Hides the window until the screen is next used.
  void Release();
  // The fonts, for drawing off screen.
  std::shared_ptr<const gfx::Fonts> fonts() const { return fonts_; }
  const GraphicsSettings& settings() const { return settings_; }

 private:
  std::shared_ptr<const gfx::Fonts> fonts_;
  GraphicsSettings settings_;
  std::unique_ptr<gfx::Screen> screen_;
};

struct ViewerOptions {
  // Where "QX515.CFG" is read and saved and "PRNCFG.CFG" read for
  // printing; empty: the program's directory.
  std::string config_dir;
  // The analysis keys; a caller that sets none gets all of them.
  ViewerHooks hooks = DefaultViewerHooks();
};

struct ViewerResult {
  enum class Status {
    Closed,     // the user left with Esc
    NoDisplay,  // nothing was shown; message says why
    DataError,  // the data file could not be read; the viewer was closed
  };
  Status status = Status::Closed;
  std::string message;
  bool ok() const { return status == Status::Closed; }
};

// Shows the plot of `fit` (1..28; the caller decides which fits may be
// shown) from the results of the session's last fitting run and the pairs
// of `data_file`, until the user leaves with Esc.
ViewerResult ShowGraph(GraphicsSystem& system, qx::FitSession& session, qx::FitId fit, const std::string& data_file,
                       const ViewerOptions& options = {});

// The start-up title picture, until a key is pressed. Status NoDisplay
// when there is no display (then nothing waits).
// `wait` says how the picture ends (by default on a key in its window);
// `on_window` runs once the picture has a real window of its own (not for a
// key script), e.g. to tell the terminal where to look.
ViewerResult ShowTitleScreen(GraphicsSystem& system, const TitleWait& wait = {},
                             const std::function<void()>& on_window = {});

}  // namespace graph
