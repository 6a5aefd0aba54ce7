/*
 * Runs the commands that show a fitting run's results: choosing a fit, ranking the fits and
 * showing a fit's graph. All of them work on the shell state's session and read the data by
 * DataFileName. A DataFileError raised while reading it is shown in an error box.
 */
#include "shell/fit_commands.h"

#include "data/data_file.h"
#include "fit/fit_results.h"
#include "fit/fitting_run.h"
#include "analysis/fit_list.h"
#include "shell/fit_chooser.h"
#include "shell/poly_dialogs.h"
#include "shell/ranking_window.h"
#include "tui/application.h"
#include "tui/message_box.h"

namespace shell {

namespace {

void Error(const std::string& text) { tui::MessageBox(text, tui::mb::kError | tui::mb::kOk); }

bool SetUpPolynomial(ShellState& state) {
  ShellPolyUi ui(*state.app);
  try {
    // The setup's wait window is closed before the error box is shown.
    return qx::RunPolySetup(state.session, ui, state.DataFileName);
  } catch (const qx::DataFileError& e) {
    ui.CloseWaitWindow();
    Error(e.what());
    return false;
  }
}

}  // namespace

void SelectFitLoop(ShellState& state) {
  FitChooser chooser(state.session, qx::kSelectFitTitle);
  // The same dialog is reopened after each choice until Cancel, so its list keeps the last focused
  // fit.
  while (state.app->exec_view(chooser) != tui::cmd::Cancel) {
    const int index = chooser.focused_fit_index();
    switch (qx::ChooseFit(state.session, index)) {
      case qx::FitChoice::kUnavailable:
        Error(qx::kFitUnavailableMessage);
        break;
      case qx::FitChoice::kPolynomialSetup:
        // The list is 0-based and fits are numbered from 1, so item 0 is FitOf(1).
        if (SetUpPolynomial(state)) ShowGraphOf(state, qx::FitOf(index + 1));
        break;
      case qx::FitChoice::kShowGraph:
        ShowGraphOf(state, qx::FitOf(index + 1));
        break;
    }
  }
}

void ShowRanking(ShellState& state, qx::RankingMode mode) {
  std::vector<qx::RankingItem> items;
  if (mode == qx::RankingMode::kAicc) {
    // Refined afresh from the last run's coefficients, on the file it read.
    std::vector<qx::FitId> fits;
    // Every fit but the polynomial is refined.
    for (qx::FitId f = qx::kFirstFit; f <= qx::kLastFit; ++f)
      if (f != qx::kPolynomialFit) fits.push_back(f);
    try {
      items = qx::RankRefinedFits(qx::RefineClassicFits(state.session, state.DataFileName, fits, {}, &state.session.FittedFile));
    } catch (const qx::DataFileError& e) {
      Error(e.what());
      return;
    }
  } else {
    items = qx::RankFits(state.session, mode);
  }
  const tui::Desktop& desktop = state.app->desktop();
  RankingWindow window(tui::Rect{0, 0, desktop.size().x, desktop.size().y}, mode, std::move(items));
  state.app->exec_view(window);
}

void ShowGraphOf(ShellState& state, qx::FitId fit) {
  if (state.stream) state.stream->flush();
  std::string failure = "No display for the graph";
  // An empty string from the service means the graph was shown. Without the service, the default
  // message stands.
  if (state.services.show_graph) failure = state.services.show_graph(state.session, fit, state.DataFileName);
  if (!failure.empty()) Error(failure);
}

}  // namespace shell
