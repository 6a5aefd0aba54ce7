// qx515: batch summaries from the command line; the interactive shell and
// the graph viewer start from here as well.

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "batch/command_line.h"
#include "batch/console.h"
#include "data/data_file.h"
#include "fit/fit_results.h"
#include "fit/fitting_run.h"
#include "gfx/font_error.h"
#include "graph/graph_viewer.h"

namespace {

// `qx515 FIT /VIEW FILE` until the shell takes this road over: fit the file
// without showing progress, then the graph of that fit until Esc.
int RunViewMode(const qx::CommandLine& cl) {
  std::unique_ptr<graph::GraphicsSystem> graphics;
  try {
    graphics = std::make_unique<graph::GraphicsSystem>();
  } catch (const gfx::FontError& e) {
    std::cerr << "ERROR REGISTERING FONT:" << e.what() << "\n";
    return 1;
  }
  try {
    if (qx::CountPairs(cl.DataFileName) < 3) {
      std::cerr << "qx515: Need at least 3 data pairs to perform fits\n";
      return 1;
    }
    qx::FitProgress quiet;
    qx::PerformFits(cl.DataFileName, quiet);
  } catch (const qx::DataFileError& e) {
    std::cerr << "qx515: " << e.what() << "\n";
    return 1;
  }
  if (qx::XDataConstant()) std::cerr << "qx515: X data is constant\n";
  if (qx::YDataConstant()) std::cerr << "qx515: Y data is constant\n";
  const graph::ViewerResult shown = graph::ShowGraph(*graphics, cl.FitNumber, cl.DataFileName);
  if (!shown.ok()) {
    std::cerr << "qx515: " << shown.message << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  qx::Console console;

  const std::optional<qx::CommandLine> cl = qx::ParseCommandLine(args);
  if (!cl) {
    console.Write(qx::UsageText());
    return 0;
  }
  if (cl->BatchMode) return qx::RunBatch(*cl, console, std::cout);
  if (cl->ViewMode) return RunViewMode(*cl);

  std::cerr << "qx515: the interactive shell is not available yet; "
               "run `qx515 FIT [/BRIEF] FILE` for a summary\n";
  return 2;
}
