// qx515: batch summaries from the command line; the interactive shell and
// the graph viewer start from here as well.

#include <iostream>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "batch/command_line.h"
#include "batch/console.h"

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

  std::cerr << "qx515: the interactive shell is not available yet; "
               "run `qx515 FIT [/BRIEF] FILE` for a summary\n";
  return 2;
}
