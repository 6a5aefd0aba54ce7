// The refined SSR of noisy generated data against the least-squares minimum
// found independently: Gauss-Newton in 256-bit MPFR arithmetic, on the same
// pairs, from the refined point.

#include <mpfr.h>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/analysis_fixture.h"
#include "analysis/refine.h"
#include "numerics/mpfr_reference.h"
#include "numerics/xmath.h"

namespace qx {
namespace {

// Every Big carries 256 bits of mantissa, far more than long double, so rounding in the reference
// does not affect the comparison.
constexpr mpfr_prec_t kBits = 256;
constexpr mpfr_rnd_t kNear = MPFR_RNDN;

// An MPFR number that cleans up after itself.
struct Big {
  mpfr_t v;
  // The default value is +0, which the accumulators in ReferenceMinimum rely on.
  Big() { mpfr_init2(v, kBits); mpfr_set_zero(v, 1); }
  explicit Big(long double x) { mpfr_init2(v, kBits); mpfr_set_ld(v, x, kNear); }
  // A real copy is needed: vector<Big> copies its elements, and a plain copy of an mpfr_t would
  // share storage with the original and be cleared twice.
  Big(const Big& o) { mpfr_init2(v, kBits); mpfr_set(v, o.v, kNear); }
  // Assignment copies the value into the target, which is already initialised.
  Big& operator=(const Big& o) { mpfr_set(v, o.v, kNear); return *this; }
  ~Big() { mpfr_clear(v); }
};

// Value and gradient of a model at x for coefficients c, all in MPFR.
using BigModel = std::function<void(const Big& x, const std::vector<Big>& c, Big& y, std::vector<Big>& g)>;

void ExpDecay(const Big& x, const std::vector<Big>& c, Big& y, std::vector<Big>& g) {
  // A e^(B x)
  Big e;
  // With e = e^(Bx): dy/dA = e and dy/dB = x·y.
  mpfr_mul(e.v, c[1].v, x.v, kNear);
  mpfr_exp(e.v, e.v, kNear);
  mpfr_mul(y.v, c[0].v, e.v, kNear);
  g[0] = e;
  mpfr_mul(g[1].v, y.v, x.v, kNear);
}

void MichaelisMenten(const Big& x, const std::vector<Big>& c, Big& y, std::vector<Big>& g) {
  // x / (A + B x)
  Big d, d2;
  // d = A + Bx with a single rounding; dy/dA = −x/d², and dy/dB is x times that.
  mpfr_fma(d.v, c[1].v, x.v, c[0].v, kNear);
  mpfr_div(y.v, x.v, d.v, kNear);
  mpfr_sqr(d2.v, d.v, kNear);
  mpfr_div(g[0].v, x.v, d2.v, kNear);
  mpfr_neg(g[0].v, g[0].v, kNear);
  mpfr_mul(g[1].v, g[0].v, x.v, kNear);
}

void Gaussian(const Big& x, const std::vector<Big>& c, Big& y, std::vector<Big>& g) {
  // A exp(-(x - B)^2 / (2 C^2))
  Big d, d2, c2, e;
  // With d = x − B and e = exp(−d²/(2C²)): dy/dA = e, dy/dB = y·d/C² and dy/dC = y·d²/C³.
  mpfr_sub(d.v, x.v, c[1].v, kNear);
  mpfr_sqr(d2.v, d.v, kNear);
  mpfr_sqr(c2.v, c[2].v, kNear);
  mpfr_div(e.v, d2.v, c2.v, kNear);
  mpfr_div_ui(e.v, e.v, 2, kNear);
  mpfr_neg(e.v, e.v, kNear);
  mpfr_exp(e.v, e.v, kNear);
  mpfr_mul(y.v, c[0].v, e.v, kNear);
  g[0] = e;
  mpfr_mul(g[1].v, y.v, d.v, kNear);
  mpfr_div(g[1].v, g[1].v, c2.v, kNear);
  mpfr_mul(g[2].v, y.v, d2.v, kNear);
  mpfr_div(g[2].v, g[2].v, c2.v, kNear);
  mpfr_div(g[2].v, g[2].v, c[2].v, kNear);
}

// Gauss-Newton to the minimum near `start`; returns the SSR there.
long double ReferenceMinimum(const std::vector<DataPair>& pairs, const BigModel& model, const long double* start,
                             int p) {
  std::vector<Big> c(static_cast<std::size_t>(p)), g(static_cast<std::size_t>(p));
  // Starting from the refined coefficients means the iteration only has to confirm or improve the
  // minimum next to them.
  for (int i = 0; i < p; ++i) mpfr_set_ld(c[i].v, start[i], kNear);
  Big ssr, y, r, t;
  // A fixed 40 Gauss-Newton steps, with no convergence test.
  for (int iteration = 0; iteration < 40; ++iteration) {
    // Fresh zero accumulators each step: a holds JᵀJ row-major as a[i·p + j], and b holds Jᵀr.
    std::vector<Big> a(static_cast<std::size_t>(p * p)), b(static_cast<std::size_t>(p));
    mpfr_set_zero(ssr.v, 1);
    for (const DataPair& pair : pairs) {
      const Big x(pair.x);
      model(x, c, y, g);
      mpfr_set_ld(r.v, pair.y, kNear);
      mpfr_sub(r.v, r.v, y.v, kNear);
      // ssr is measured at the coefficients before this step's update, so the value returned is
      // the SSR at the point reached after 39 steps.
      mpfr_fma(ssr.v, r.v, r.v, ssr.v, kNear);
      for (int i = 0; i < p; ++i) {
        mpfr_fma(b[i].v, g[i].v, r.v, b[i].v, kNear);
        for (int j = 0; j < p; ++j) mpfr_fma(a[i * p + j].v, g[i].v, g[j].v, a[i * p + j].v, kNear);
      }
    }
    // Gaussian elimination; the systems are small and far from singular.
    for (int k = 0; k < p; ++k)
      for (int i = k + 1; i < p; ++i) {
        // No pivoting: each row below k has t times row k subtracted from it, and b[i] has t times
        // b[k] subtracted.
        mpfr_div(t.v, a[i * p + k].v, a[k * p + k].v, kNear);
        for (int j = k; j < p; ++j) {
          Big m;
          mpfr_mul(m.v, t.v, a[k * p + j].v, kNear);
          mpfr_sub(a[i * p + j].v, a[i * p + j].v, m.v, kNear);
        }
        Big m;
        mpfr_mul(m.v, t.v, b[k].v, kNear);
        mpfr_sub(b[i].v, b[i].v, m.v, kNear);
      }
    // Back substitution turns b into the step, which is added to c row by row, starting from the
    // last.
    for (int i = p - 1; i >= 0; --i) {
      for (int j = i + 1; j < p; ++j) {
        Big m;
        mpfr_mul(m.v, a[i * p + j].v, b[j].v, kNear);
        mpfr_sub(b[i].v, b[i].v, m.v, kNear);
      }
      mpfr_div(b[i].v, b[i].v, a[i * p + i].v, kNear);
      mpfr_add(c[i].v, c[i].v, b[i].v, kNear);
    }
  }
  // Rounded back to long double for comparison with the refined SSR.
  return mpfr_get_ld(ssr.v, kNear);
}

struct NoisyCase {
  const char* name;
  FitId fit;
  // Number of coefficients the model takes.
  int p;
  BigModel model;
  long double (*curve)(long double x);
  // The pairs sit at x0 + dx·i, and noise is the standard deviation of the error added to each y.
  long double x0, dx, noise;
};

long double DecayCurve(long double x) { return 5 * xm::Exp(-0.3L * x); }
long double SaturationCurve(long double x) { return 2 * x / (0.5L + x); }
// A Gaussian peak of height 3 at x = 2 with width 0.4.
long double LineCurve(long double x) { return 3 * xm::Exp(-((x - 2) * (x - 2)) / (2 * 0.4L * 0.4L)); }

class RefineMinimumTest : public testing::AnalysisTest {};

TEST_F(RefineMinimumTest, NoisyCurvesReachTheHighPrecisionMinimum) {
  const NoisyCase cases[] = {
      {"exponential decay", qx::FitOf(4), 2, ExpDecay, DecayCurve, 0, 0.05L, 0.02L},
      {"Michaelis-Menten", qx::FitOf(15), 2, MichaelisMenten, SaturationCurve, 0.05L, 0.025L, 0.03L},
      {"Gaussian line", qx::FitOf(21), 3, Gaussian, LineCurve, 1.2L, 0.008L, 0.02L},
  };
  for (const NoisyCase& k : cases) {
    // Each case gets a new source with the same seed, so the noise draws repeat exactly from run
    // to run.
    testing::ArgumentSource noise(20261213);
    std::vector<DataPair> pairs;
    // 200 pairs: x runs from 0 to 9.95 for the decay, from 0.05 to 5.025 for Michaelis-Menten, and
    // from 1.2 to 2.792 across the Gaussian's peak.
    for (int i = 0; i < 200; ++i) {
      const long double x = k.x0 + k.dx * i;
      long double u = 0;
      for (int j = 0; j < 4; ++j) u += noise.Uniform(-0.5L, 0.5L);
      // Four uniforms on [−0.5, 0.5] sum to a variance of 4/12 = 1/3; multiplying by √3 brings
      // that to 1, so noise sets the standard deviation.
      pairs.push_back({x, k.curve(x) + k.noise * 1.7320508075688772L * u});
    }
    // The file name carries the fit number, so each case writes its own file.
    const std::string path = Fit(pairs, std::string("noisy") + std::to_string(Number(k.fit)) + ".dat");
    const FitId which[] = {k.fit};
    // RefineClassicFits returns results indexed by fit number, and only the one asked for is read.
    const RefinedFit r = RefineClassicFits(session, path, which)[static_cast<std::size_t>(k.fit)];
    ASSERT_EQ(r.outcome, RefineOutcome::kConverged) << k.name << ": " << r.OutcomeText();
    // The refined coefficients seed the reference, so both minimise the same SSR from the same
    // point.
    const long double reference = ReferenceMinimum(pairs, k.model, r.coef.data(), k.p);
    std::printf("%s: SSR %.6Le classic, %.12Le refined, %.12Le reference (%d iterations)\n", k.name, r.start_ssr,
                r.ssr, reference, r.iterations);
    // The refined SSR must match the reference to a relative 1e-9 and must improve on the classic
    // fit's SSR.
    EXPECT_NEAR(static_cast<double>(r.ssr / reference - 1), 0.0, 1e-9) << k.name;
    EXPECT_LT(r.ssr, r.start_ssr) << k.name;
  }
}

}  // namespace
}  // namespace qx
