/*
 * Runs a batch. Every fit is computed once over the data file, with progress shown on the Console
 * through ConsoleProgress. Then a results table, pictures through the caller's FigureWriter, or
 * both are written; the text summary, optionally followed by the refined summary, is written only
 * when neither was asked for. One FitSession created in RunBatch carries the results through every
 * step. WriteSummary reads the data file again, checked against session.FittedFile. A
 * DataFileError, a refused picture or a stream that is bad at the end gives exit status 1.
 */
#include "batch/batch_run.h"

#include "batch/refine_summary.h"
#include "batch/results_table.h"
#include <cstdio>
#include <iostream>
#include <memory>
#include <vector>

#include "data/data_file.h"
#include "fit/fit_catalog.h"
#include "fit/fit_results.h"
#include "fit/fit_table.h"
#include "fit/fitting_run.h"
#include "fit/solve_review.h"
#include "analysis/poly_matrix.h"
#include "analysis/poly_sound.h"
#include "analysis/poly_stats.h"
#include "fit/evaluate.h"
#include "numerics/number_text.h"

namespace qx {

namespace {

// Uses RealToText's -1 form (scientific, as in the value calculator) in a field of 23 columns.
std::string Scientific(long double v) { return RealToText(v, 23, -1); }

// "       A :" ... for the coefficients of x^0, x^1, ... in order.
std::string CoefficientLabel(int index) {
  // Index 0 gives "       A :" and index 2 gives "       C :".
  return std::string("       ") + static_cast<char>('A' + index) + " :";
}

// The polynomial of cl.PolyOrder coefficients into fit 9's entry, with its
// statistics from a pass over the file, as the viewer would show them.
// Returns why fit 9 is unavailable, where the fit itself can say so.
std::string FitBatchPolynomial(FitSession& session, const CommandLine& cl) {
  FitResult& poly = session.FitResults[kPolynomialFit];
  // A fit the fitting run already marked unavailable stays so, with no reason given.
  if (poly.Available == 0) return "";
  // Marked unavailable first, so every early return below leaves it that way; only a full fit plus
  // a statistics pass sets it back to 1.
  poly.Available = 0;
  if (!HasDistinctX(cl.DataFileName, cl.PolyOrder)) return "fewer different x values than coefficients";
  const PolyFitOutcome outcome = FitPolynomialSoundly(session, cl.DataFileName, cl.PolyOrder);
  if (!outcome.fitted) {
    // Only an ill-conditioned outcome has its own line; any other failure is reported as a
    // singular matrix.
    return outcome.method == SolveMethod::kIllConditioned ? SolveMethodLine(outcome.method)
                                                           : "the normal matrix is singular";
  }
  PolyStatsProgress quiet;
  PolyStatsPass(session, cl.DataFileName, quiet);
  poly.Available = 1;
  return "";
}

}  // namespace

void ConsoleProgress::RunStarted(const std::string&) {
  console_.WriteLine("Varnoquil v5.15");
  console_.WriteLine("");
  console_.WriteLine("Processing file : " + display_name_);
  console_.WriteLine("");
}

std::string ConsoleProgress::PhaseText(int phase) const {
  return "Phase " + std::to_string(phase) + " of 2 (" + last_percent_ + ")";
}

void ConsoleProgress::BlockDone(int phase, const std::string& percent) {
  // The percent is kept so that PhaseEnded can repeat it on a plain line when output is not a
  // terminal.
  last_percent_ = percent;
  console_.WriteAt(35, 1, PhaseText(phase), phase == 2);
}

void ConsoleProgress::PhaseEnded(int phase) {
  // Without a terminal there is no line to redraw: one line per phase says
  // how far it got instead of thousands of updates.
  if (!console_.IsTerminal() && !last_percent_.empty()) console_.WriteLine(PhaseText(phase));
  // Cleared so that a later phase which reports no block writes no line.
  last_percent_.clear();
}

void WriteSummary(FitSession& session, const CommandLine& cl, Console& console, std::ostream& out,
                  const std::string& poly_failure) {
  // The pairs listed are those fitted: the file must still be the one the
  // fitting run read, unchanged.
  DataFileReader reader(cl.DataFileName, &session.FittedFile);
  const std::int32_t pairs = reader.PairCount();

  console.ClearScreen();
  console.WriteLine("");

  out << "Varnoquil v5.15\n";
  out << "    FILE : " << cl.DisplayName << "\n";
  out << "   PAIRS : " << pairs << "\n";
  const FitId fit = FitOf(cl.FitNumber);
  const FitResult& r = session.FitResults[static_cast<std::size_t>(fit)];
  const SolveMethod method = session.FitSolveMethods[static_cast<std::size_t>(fit)];
  if (r.Available == 0) {
    out << "error : Fit is inappropriate for given data\n";
    // For the polynomial fit the reason is FitBatchPolynomial's text; for the others it is the
    // solve method's line. An empty reason omits the REASON line.
    const std::string reason = fit == kPolynomialFit ? poly_failure : SolveMethodLine(method);
    if (!reason.empty()) out << "  REASON : " << reason << "\n";
    return;
  }
  out << "     FIT : " << FitName(fit) << "\n";
  out << "EQUATION : " << FitEquation(fit) << "\n";
  out << "   COERR :" << RealToText(r.Correlation, 10, 7) << "\n";
  out << "  STDERR :" << Scientific(r.StdError) << "\n";
  out << "  MAXERR :" << Scientific(r.MaxError) << "\n";

  // Must run before CurrentFit or PolyCoef are read below.
  session.LoadCurrentFit(fit);
  if (fit == kPolynomialFit) {
    // The coefficients start at PolyCoef[1]: an order of 3 prints PolyCoef[1..3] as A, B and C.
    for (int i = 0; i < cl.PolyOrder; ++i)
      out << CoefficientLabel(i) << Scientific(session.PolyCoef[static_cast<std::size_t>(i + 1)]) << "\n";
  } else {
    // A appears only when the curve uses it, and C only for fits with three fixed coefficients.
    if (Spec(fit).a_in_curve) out << "       A :" << Scientific(session.CurrentFit.A) << "\n";
    out << "       B :" << Scientific(session.CurrentFit.B) << "\n";
    if (FixedCoefficientCount(fit) == 3) out << "       C :" << Scientific(session.CurrentFit.C) << "\n";
  }
  if (method == SolveMethod::kConditioned) out << "    NOTE : " << SolveMethodLine(method) << "\n";
  out << "\n";
  if (cl.BriefSummary) return;

  out << "           X                        Y                          Y'\n";
  std::string line;
  // Y' is evaluated afresh for each pair. The callback returns false once a write to out has
  // failed.
  ReadAllBlocks(reader, BlockPairs(pairs), [&](std::span<const DataPair> block) {
    for (const DataPair& p : block) {
      line = " " + Scientific(p.x) + "   " + Scientific(p.y) + "    " + Scientific(session.Evaluate(fit, p.x)) + "\n";
      out << line;
    }
    return static_cast<bool>(out);
  });
  out << "\n";
}

namespace {

void WriteTable(const FitSession& session, const CommandLine& cl, std::ostream& out) {
  std::vector<FitId> fits;
  if (cl.AllFits) {
    // With AllFits, every FitId from kFirstFit to kLastFit is listed, in order.
    for (FitId f = kFirstFit; f <= kLastFit; ++f) fits.push_back(f);
  } else {
    fits.push_back(FitOf(cl.FitNumber));
  }
  const std::vector<ResultRow> rows = CollectResultRows(session, fits);
  // Built whole first: a reader never gets a table cut off by a failure.
  const std::string text =
      cl.ResultsTable == CommandLine::Table::Csv ? ResultsCsv(rows) : ResultsJson(rows, cl.DataFileName, session.PairCount);
  out << text;
}

// The reason no picture of the fit can be drawn; empty when it can.
std::string FigureRefusal(const FitSession& session, const CommandLine& cl) {
  // X is tested before Y, so data constant in both is reported as X.
  if (session.XDataConstant()) return "X data is constant: no picture written";
  if (session.YDataConstant()) return "Y data is constant: no picture written";
  // Available must be exactly 1 for a picture to be drawn.
  if (session.FitResults[static_cast<std::size_t>(cl.FitNumber)].Available != 1)
    return "fit " + std::to_string(cl.FitNumber) + " is inappropriate for the data: no picture written";
  return "";
}

}  // namespace

int RunBatch(const CommandLine& cl, Console& console, std::ostream& out, const FigureWriter& figures) {
  const bool table = cl.ResultsTable != CommandLine::Table::None;
  const bool pictures = cl.WritesFigures();
  // One run, one session: the figures are drawn from the same results.
  const auto owned = std::make_unique<FitSession>();
  FitSession& session = *owned;
  try {
    ConsoleProgress progress(console, cl.DisplayName);
    PerformFits(session, cl.DataFileName, progress);
    // With constant data and nothing else to write, the message ends the run with status 0. With a
    // table or pictures asked for, the run goes on so that they report it.
    if (session.XDataConstant()) {
      console.WriteLine("error : X data is constant");
      if (!table && !pictures) return 0;
    } else if (session.YDataConstant()) {
      console.WriteLine("error : Y data is constant");
      if (!table && !pictures) return 0;
    }
    std::string poly_failure;
    if (FitOf(cl.FitNumber) == kPolynomialFit) {
      // Checked before any table or picture is written, and the run still ends with status 0.
      if (cl.PolyOrder > session.PairCount) {
        console.WriteLine("error : Order of fit " + std::to_string(cl.PolyOrder) + " exceeds the " +
                          std::to_string(session.PairCount) + " pairs of the file");
        return 0;
      }
      poly_failure = FitBatchPolynomial(session, cl);
    }
    if (table) WriteTable(session, cl, out);
    if (pictures) {
      std::string error = FigureRefusal(session, cl);
      // The refusal is tested first, then the writer is called; an empty FigureWriter gives its
      // own message.
      if (error.empty()) error = figures ? figures(session, cl) : "pictures cannot be written by this program";
      if (!error.empty()) {
        // Flushed first, so the table already written reaches the stream before the error appears
        // on stderr.
        out.flush();
        std::cerr << "qx515: " << error << "\n";
        return 1;
      }
    }
    if (!table && !pictures) {
      WriteSummary(session, cl, console, out, poly_failure);
      if (cl.Refine) {
        const FitId fit[] = {FitOf(cl.FitNumber)};
        // Refines only the chosen fit; the returned collection is indexed by fit number.
        WriteRefinedSummary(RefineClassicFits(session, cl.DataFileName, fit, {}, &session.FittedFile)[static_cast<std::size_t>(cl.FitNumber)], out);
      }
    }
  } catch (const DataFileError& e) {
    // The path is escaped because a file name may hold control characters.
    std::cerr << "qx515: cannot read data file " << EscapeControls(e.path()) << ": " << e.reason() << "\n";
    return 1;
  }
  // Flushed before testing, so a write error still held in the buffer shows up in !out.
  out.flush();
  if (!out) {
    // A reader that went away (`| head`) ends up here too, not in SIGPIPE.
    std::cerr << "qx515: the " << (table ? "results table" : "summary") << " could not be written to standard output\n";
    return 1;
  }
  return 0;
}

}  // namespace qx
