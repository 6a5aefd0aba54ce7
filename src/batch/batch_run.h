#pragma once
// The batch run: fit a file, check for constant data, write the summary of
// one fit to standard output.

#include <functional>
#include <ostream>
#include <string>

#include "batch/command_line.h"
#include "batch/console.h"
#include "fit/fit_progress.h"
#include "fit/fit_session.h"

namespace qx {

// Writes the summary of cl.FitNumber from the session's FitResults to `out`
// (the long form with its pair table unless cl.BriefSummary); `poly_failure`
// is the reason shown when fit 9 is unavailable. Throws
// DataFileError when the data file cannot be read; nothing is written then.
void WriteSummary(FitSession& session, const CommandLine& cl, Console& console, std::ostream& out,
                  const std::string& poly_failure = {});

// Shows the banner and per-block progress of a fitting run on the console.
class ConsoleProgress : public FitProgress {
 public:
  explicit ConsoleProgress(Console& console, std::string display_name)
      : console_(console), display_name_(std::move(display_name)) {}
  void RunStarted(const std::string& file_name) override;
  void BlockDone(int phase, const std::string& percent) override;
  void PhaseEnded(int phase) override;

 private:
  std::string PhaseText(int phase) const;
  Console& console_;
  std::string display_name_;
  std::string last_percent_;
};

// Writes the picture files that cl asks for from the results of the fitting
// run just made (the session); returns an empty string or one line saying what failed.
// The graph layers sit above the batch run, so the program plugs it in.
using FigureWriter = std::function<std::string(FitSession&, const CommandLine&)>;

// The whole batch run, in a session of its own; returns the exit status: 0 when a summary (or one of
// the messages the summary stands in for) was written, 1 when the data file
// could not be read or the summary could not be written.
//
// With /CSV or /JSON the results table replaces the summary (constant data
// still give a table, every fit unavailable, and the classic message on
// the console). With picture files asked for, `figures` writes them; a fit
// that is unavailable, constant data or a failed file end with status 1.
int RunBatch(const CommandLine& cl, Console& console, std::ostream& out, const FigureWriter& figures = {});

}  // namespace qx
