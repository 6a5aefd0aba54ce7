#pragma once
// A plot of one fit on a test screen: results, data file and area set up
// by the test, then one redraw.

#include <functional>
#include <string>
#include <vector>

#include "data/data_pair.h"
#include "fit/fit_results.h"
#include "fit/fit_session.h"
#include "fit/solve_review.h"
#include "graph/plot_render.h"
#include "fit/evaluate.h"
#include "support/temp_files.h"
#include "test_screen.h"

namespace graph::testing {

struct Area {
  long double left, right, bottom, top;
};

// Forgets the session's earlier results; fit `fit` gets A, B, C and fixed
// statistics.
inline void SetResults(qx::FitSession& session, qx::FitId fit, long double a, long double b, long double c = 0) {
  session.FitResults.fill({});
  session.PolyCoef.fill(0);
  session.ClearSolveMethods();
  qx::FitResult& r = session.FitResults[fit];
  r.A = a;
  r.B = b;
  r.C = c;
  r.Correlation = 0.987654321L;
  r.StdError = 0.125L;
  r.MaxError = 0.3125L;
  r.Available = 1;
}

// Pairs on the fitted curve at the given x, y moved by a small fixed pattern.
inline std::vector<qx::DataPair> PairsOnCurve(qx::FitSession& session, qx::FitId fit, const std::vector<long double>& xs,
                                              long double scatter) {
  session.LoadCurrentFit(fit);
  std::vector<qx::DataPair> pairs;
  int i = 0;
  for (long double x : xs) pairs.push_back({x, session.Evaluate(fit, x) + scatter * ((i++ % 3) - 1)});
  return pairs;
}

inline std::vector<long double> Range(long double from, long double to, long double step) {
  std::vector<long double> xs;
  for (long double x = from; x <= to + step / 1000; x += step) xs.push_back(x);
  return xs;
}

struct Plot {
  qx::FitSession& session;  // the results drawn
  qx::testing::TempDir dir;
  TestScreen ts;
  GraphView view;
  std::string data_file;

  explicit Plot(qx::FitSession& results) : session(results) { ts.screen.SetGraphMode(); }
  void SetData(const std::vector<qx::DataPair>& pairs) {
    data_file = qx::testing::WriteDataFile(dir.File("plot.dat"), pairs);
  }
  void SetArea(const Area& a) {
    view.Left = a.left;
    view.Right = a.right;
    view.Bottom = a.bottom;
    view.Top = a.top;
  }
  const gfx::Surface& Draw(qx::FitId fit) {
    DrawContext dc{session, ts.screen, view, fit};
    Redraw(dc, data_file);
    return ts.screen.Graphics().Pixels();
  }
};

}  // namespace graph::testing
