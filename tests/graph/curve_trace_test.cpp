// The pole finder and the domain classes of the curve.

#include <gtest/gtest.h>

#include <cmath>

#include "fit/fit_results.h"
#include "graph/curve_trace.h"
#include "numerics/xmath.h"

namespace graph {
namespace {

void SetFit(qx::FitSession& session, qx::FitId fit, long double a, long double b, long double c = 0) {
  session.FitResults[fit] = {};
  session.FitResults[fit].A = a;
  session.FitResults[fit].B = b;
  session.FitResults[fit].C = c;
  session.FitResults[fit].Available = 1;
}

TEST(FindPoles, OnePoleFits) {
  qx::FitSession session;
  struct Case {
    qx::FitId fit;
    long double a, b;
    bool found;
    long double pole;
  };
  const Case cases[] = {
      {qx::FitOf(14), 2, 4, true, qx::xm::Exp(-0.5L)}, {qx::FitOf(14), 0, 4, false, 0},  {qx::FitOf(6), 3, 5, true, 0},   {qx::FitOf(13), 1, 1, true, 0},
      {qx::FitOf(17), 1, 1, true, 0},           {qx::FitOf(22), 1, 1, true, 0},   {qx::FitOf(10), 3, 2, true, -1.5L}, {qx::FitOf(10), 0, 2, false, 0},
      {qx::FitOf(10), 3, 0, false, 0},          {qx::FitOf(15), 3, 2, true, -1.5L}, {qx::FitOf(15), 0, 2, false, 0}, {qx::FitOf(1), 1, 1, false, 0},
      {qx::FitOf(5), 1, 1, false, 0},           {qx::FitOf(28), 1, 1, false, 0},
      // Positive-x curves start at x = 0 rather than running into a pole there.
      {qx::FitOf(8), 1, 2, false, 0},           {qx::FitOf(16), 1, 1, false, 0},  {qx::FitOf(25), 1, 2, false, 0},
      // Gamma with B = 0 has no curve to break.
      {qx::FitOf(27), 1, 0, false, 0},
  };
  for (const Case& c : cases) {
    SetFit(session, c.fit, c.a, c.b);
    GraphView v;
    v.Pole1 = 77;
    v.PoleCount = 9;
    EXPECT_EQ(FindPoles(session, v, c.fit), c.found) << "fit " << c.fit;
    if (c.found) {
      EXPECT_EQ(v.PoleCount, 1) << "fit " << c.fit;
      EXPECT_EQ(v.Pole1, c.pole) << "fit " << c.fit;
    } else {
      EXPECT_EQ(v.PoleCount, 9) << "fit " << c.fit;  // kept from before
      EXPECT_EQ(v.Pole1, 77) << "fit " << c.fit;
    }
  }
}

// Fits 11 and 24 take their poles from fit 11's quadratic in x fitted to 1/y.
TEST(FindPoles, QuadraticDenominator) {
  qx::FitSession session;
  struct Case {
    long double c0, c1, c2;
    int count;
    long double p1, p2;
  };
  const Case cases[] = {
      {-6, -1, 1, 2, 3, -2},     // (x - 3)(x + 2)
      {6, 1, -1, 2, -2, 3},      // c2 < 0 puts the larger root second
      {4, 2, 0, 1, -2, 0},       // straight line: one pole
      {1, 2, 1, 0, 0, 0},        // d = 0
      {1, 0, 1, 0, 0, 0},        // d < 0
  };
  for (qx::FitId fit : {qx::FitId::ReciprocalQuadratic, qx::FitId::Cauchy}) {
    for (const Case& c : cases) {
      SetFit(session, qx::FitOf(11), c.c0, c.c1, c.c2);
      SetFit(session, qx::FitOf(24), 1, -0.5L, -6.25L);
      GraphView v;
      EXPECT_EQ(FindPoles(session, v, fit), c.count > 0);
      if (c.count == 0) continue;
      EXPECT_EQ(v.PoleCount, c.count);
      EXPECT_NEAR(v.Pole1, c.p1, 1e-17);
      if (c.count == 2) {
        EXPECT_NEAR(v.Pole2, c.p2, 1e-17);
      }
      EXPECT_EQ(v.CoefA, c.c0);
      EXPECT_EQ(v.CoefC, c.c2);
    }
  }
}

TEST(CurveDomain, ClassesOfTheFits) {
  const std::string expected = "-AAPAPAPPAAAPAPAPAPAAAAPAPPPU-";
  for (int fit = 0; fit <= 29; ++fit) {
    const CurveDomain d = DomainOf(qx::FitOf(fit));
    const char c = d == CurveDomain::AllX ? 'A' : d == CurveDomain::PositiveX ? 'P' : d == CurveDomain::UnitInterval ? 'U' : '-';
    EXPECT_EQ(c, expected[fit]) << "fit " << fit;
  }
}

}  // namespace
}  // namespace graph
