#include "batch/batch_run.h"

#include "batch/refine_summary.h"
#include "batch/results_table.h"
#include <cstdio>
#include <iostream>
#include <vector>

#include "data/data_file.h"
#include "fit/fit_catalog.h"
#include "fit/fit_results.h"
#include "fit/fitting_run.h"
#include "fit/solve_review.h"
#include "analysis/poly_matrix.h"
#include "analysis/poly_sound.h"
#include "analysis/poly_stats.h"
#include "numerics/evaluate.h"
#include "numerics/number_text.h"

namespace qx {

namespace {

std::string Scientific(long double v) { return RealToText(v, 23, -1); }

// Why fit 9 of a batch run is unavailable, when the fit itself says so.
std::string PolyFailure;

// "       A :" ... for the coefficients of x^0, x^1, ... in order.
std::string CoefficientLabel(int index) {
  return std::string("       ") + static_cast<char>('A' + index) + " :";
}

// The polynomial of cl.PolyOrder coefficients into fit 9's entry, with its
// statistics from a pass over the file, as the viewer would show them.
void FitBatchPolynomial(const CommandLine& cl) {
  FitResult& poly = FitResults[kPolynomialFit];
  PolyFailure.clear();
  if (poly.Available == 0) return;
  poly.Available = 0;
  if (!HasDistinctX(cl.DataFileName, cl.PolyOrder)) {
    PolyFailure = "fewer different x values than coefficients";
    return;
  }
  const PolyFitOutcome outcome = FitPolynomialSoundly(cl.DataFileName, cl.PolyOrder);
  if (!outcome.fitted) {
    PolyFailure = outcome.method == SolveMethod::kIllConditioned ? SolveMethodLine(outcome.method)
                                                                  : "the normal matrix is singular";
    return;
  }
  PolyStatsProgress quiet;
  PolyStatsPass(cl.DataFileName, quiet);
  poly.Available = 1;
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
  last_percent_ = percent;
  console_.WriteAt(35, 1, PhaseText(phase), phase == 2);
}

void ConsoleProgress::PhaseEnded(int phase) {
  // Without a terminal there is no line to redraw: one line per phase says
  // how far it got instead of thousands of updates.
  if (!console_.IsTerminal() && !last_percent_.empty()) console_.WriteLine(PhaseText(phase));
  last_percent_.clear();
}

void WriteSummary(const CommandLine& cl, Console& console, std::ostream& out) {
  // The pairs listed are those fitted: the file must still be the one the
  // fitting run read, unchanged.
  DataFileReader reader(cl.DataFileName, &FittedFile);
  const std::int32_t pairs = reader.PairCount();

  console.ClearScreen();
  console.WriteLine("");

  out << "Varnoquil v5.15\n";
  out << "    FILE : " << cl.DisplayName << "\n";
  out << "   PAIRS : " << pairs << "\n";
  const FitId fit = cl.FitNumber;
  const FitResult& r = FitResults[static_cast<std::size_t>(fit)];
  const SolveMethod method = FitSolveMethods[static_cast<std::size_t>(fit)];
  if (r.Available == 0) {
    out << "error : Fit is inappropriate for given data\n";
    const std::string reason = fit == kPolynomialFit ? PolyFailure : SolveMethodLine(method);
    if (!reason.empty()) out << "  REASON : " << reason << "\n";
    return;
  }
  out << "     FIT : " << FitName(fit) << "\n";
  out << "EQUATION : " << FitEquation(fit) << "\n";
  out << "   COERR :" << RealToText(r.Correlation, 10, 7) << "\n";
  out << "  STDERR :" << Scientific(r.StdError) << "\n";
  out << "  MAXERR :" << Scientific(r.MaxError) << "\n";

  LoadCurrentFit(fit);
  if (fit == kPolynomialFit) {
    for (int i = 0; i < cl.PolyOrder; ++i)
      out << CoefficientLabel(i) << Scientific(PolyCoef[static_cast<std::size_t>(i + 1)]) << "\n";
  } else {
    if (fit != 8) out << "       A :" << Scientific(CurrentFit.A) << "\n";
    out << "       B :" << Scientific(CurrentFit.B) << "\n";
    if (FixedCoefficientCount(fit) == 3) out << "       C :" << Scientific(CurrentFit.C) << "\n";
  }
  if (method == SolveMethod::kConditioned) out << "    NOTE : " << SolveMethodLine(method) << "\n";
  out << "\n";
  if (cl.BriefSummary) return;

  out << "           X                        Y                          Y'\n";
  std::string line;
  ReadAllBlocks(reader, BlockPairs(pairs), [&](std::span<const DataPair> block) {
    for (const DataPair& p : block) {
      line = " " + Scientific(p.x) + "   " + Scientific(p.y) + "    " + Scientific(Evaluate(fit, p.x)) + "\n";
      out << line;
    }
    return static_cast<bool>(out);
  });
  out << "\n";
}

namespace {

void WriteTable(const CommandLine& cl, std::ostream& out) {
  std::vector<FitId> fits;
  if (cl.AllFits) {
    for (FitId f = kFirstFit; f <= kLastFit; ++f) fits.push_back(f);
  } else {
    fits.push_back(cl.FitNumber);
  }
  const std::vector<ResultRow> rows = CollectResultRows(fits);
  // Built whole first: a reader never gets a table cut off by a failure.
  const std::string text =
      cl.ResultsTable == CommandLine::Table::Csv ? ResultsCsv(rows) : ResultsJson(rows, cl.DataFileName, PairCount);
  out << text;
}

// The reason no picture of the fit can be drawn; empty when it can.
std::string FigureRefusal(const CommandLine& cl) {
  if (XDataConstant()) return "X data is constant: no picture written";
  if (YDataConstant()) return "Y data is constant: no picture written";
  if (FitResults[static_cast<std::size_t>(cl.FitNumber)].Available != 1)
    return "fit " + std::to_string(cl.FitNumber) + " is inappropriate for the data: no picture written";
  return "";
}

}  // namespace

int RunBatch(const CommandLine& cl, Console& console, std::ostream& out, const FigureWriter& figures) {
  const bool table = cl.ResultsTable != CommandLine::Table::None;
  const bool pictures = cl.WritesFigures();
  try {
    ConsoleProgress progress(console, cl.DisplayName);
    PerformFits(cl.DataFileName, progress);
    if (XDataConstant()) {
      console.WriteLine("error : X data is constant");
      if (!table && !pictures) return 0;
    } else if (YDataConstant()) {
      console.WriteLine("error : Y data is constant");
      if (!table && !pictures) return 0;
    }
    if (cl.FitNumber == kPolynomialFit) {
      if (cl.PolyOrder > PairCount) {
        console.WriteLine("error : Order of fit " + std::to_string(cl.PolyOrder) + " exceeds the " +
                          std::to_string(PairCount) + " pairs of the file");
        return 0;
      }
      FitBatchPolynomial(cl);
    }
    if (table) WriteTable(cl, out);
    if (pictures) {
      std::string error = FigureRefusal(cl);
      if (error.empty()) error = figures ? figures(cl) : "pictures cannot be written by this program";
      if (!error.empty()) {
        out.flush();
        std::cerr << "qx515: " << error << "\n";
        return 1;
      }
    }
    if (!table && !pictures) {
      WriteSummary(cl, console, out);
      if (cl.Refine) {
        const FitId fit[] = {cl.FitNumber};
        WriteRefinedSummary(RefineClassicFits(cl.DataFileName, fit, {}, &FittedFile)[static_cast<std::size_t>(cl.FitNumber)], out);
      }
    }
  } catch (const DataFileError& e) {
    std::cerr << "qx515: cannot read data file " << EscapeControls(e.path()) << ": " << e.reason() << "\n";
    return 1;
  }
  out.flush();
  if (!out) {
    // A reader that went away (`| head`) ends up here too, not in SIGPIPE.
    std::cerr << "qx515: the " << (table ? "results table" : "summary") << " could not be written to standard output\n";
    return 1;
  }
  return 0;
}

}  // namespace qx
