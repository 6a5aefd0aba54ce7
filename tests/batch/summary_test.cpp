// Batch summaries compared byte for byte with golden files.
//
// To accept new output on purpose: QX_UPDATE_GOLDEN=1 ctest -R Summary
// (then review the diff of tests/batch/golden/ before committing).

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "base/ascii.h"
#include "batch/batch_run.h"
#include "numerics/xmath.h"
#include "support/temp_files.h"

namespace qx {
namespace {

const std::string kSource = QX_SOURCE_DIR;

struct RunOutput {
  int status;
  std::string out;
  std::string console;
};

RunOutput RunBatchCapture(const std::vector<std::string>& args) {
  auto cl = ParseCommandLine(args);
  EXPECT_TRUE(cl && cl->BatchMode);
  if (!cl) return {};
  // Display the name the way a user in the examples folder would have typed it.
  cl->DisplayName = base::UpperAscii(args.back().substr(args.back().find_last_of('/') + 1));
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
  std::ostringstream out;
  int status;
  {
    Console console(fds[1], false);
    status = RunBatch(*cl, console, out);
  }
  ::close(fds[1]);
  std::string console_text;
  char buf[4096];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) console_text.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  return {status, out.str(), console_text};
}

void ExpectGolden(const std::string& name, const std::string& actual) {
  const std::string path = kSource + "/tests/batch/golden/" + name;
  if (std::getenv("QX_UPDATE_GOLDEN")) {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  const std::string expected = testing::ReadText(path);
  EXPECT_EQ(actual, expected) << "golden file " << path << " differs (QX_UPDATE_GOLDEN=1 to accept)";
}

TEST(SummaryTest, ExamplesMatchTheirGoldenFiles) {
  struct Case {
    std::vector<std::string> args;
    std::string golden;
  };
  const std::string ex = kSource + "/examples/";
  const std::vector<Case> cases = {
      {{"1", ex + "calibration.dat"}, "calibration_1_long.txt"},
      {{"2", "/brief", ex + "calibration.dat"}, "calibration_2_brief.txt"},
      {{"4", ex + "cooling.dat"}, "cooling_4_long.txt"},
      {{"19", "/BRIEF", ex + "cooling.dat"}, "cooling_19_brief.txt"},
      {{"15", "/brief", ex + "enzyme.dat"}, "enzyme_15_brief.txt"},
      {{"8", "/brief", ex + "enzyme.dat"}, "enzyme_8_brief.txt"},
      {{"20", ex + "damped.dat"}, "damped_20_long.txt"},
      {{"3", "/brief", ex + "damped.dat"}, "damped_3_unavailable.txt"},
      // Worse than the mean: a correlation of 0, not 1.58946.
      {{"11", "/brief", ex + "calibration.dat"}, "calibration_11_brief.txt"},
      {{"9", "/ORDER:5", ex + "cooling.dat"}, "cooling_9_order5_long.txt"},
      // The refinement after the unchanged summary, brief or long, in any case
      // and order of the options; for an unavailable fit one line says so.
      {{"15", "/brief", "/refine", ex + "enzyme.dat"}, "enzyme_15_brief_refine.txt"},
      {{"21", "/Refine", "/BRIEF", ex + "daylight.dat"}, "daylight_21_brief_refine.txt"},
      {{"4", "/REFINE", ex + "cooling.dat"}, "cooling_4_long_refine.txt"},
      {{"8", "/brief", "/refine", ex + "enzyme.dat"}, "enzyme_8_brief_refine.txt"},
      {{"9", "/ORDER:5", "/refine", "/brief", ex + "cooling.dat"}, "cooling_9_order5_brief_refine.txt"},
      {{"3", "/brief", "/refine", ex + "damped.dat"}, "damped_3_unavailable_refine.txt"},
  };
  for (const Case& c : cases) {
    const RunOutput r = RunBatchCapture(c.args);
    EXPECT_EQ(r.status, 0) << c.golden;
    const bool refined = r.out.find("REFINED : ") != std::string::npos;
    EXPECT_EQ(refined, c.golden.find("refine") != std::string::npos) << c.golden;
    ExpectGolden(c.golden, r.out);
    EXPECT_NE(r.console.find("Processing file : "), std::string::npos);
  }
}

// a^b for a > 0 from the program's own functions, so that the data (and so
// the golden output) is the same whatever library or compiler builds the test.
long double Pow(long double a, long double b) { return xm::Exp(xm::Ln(a) * b); }

TEST(SummaryTest, ThreeCoefficientFitsPrintA_B_AndC) {
  // Small growth and beta-shaped curves that the Gamma and Beta fits accept.
  testing::TempDir dir;
  std::vector<DataPair> growth, beta;
  for (int i = 1; i <= 12; ++i) {
    const long double x = 0.5L * i;
    growth.push_back({x, 0.5L * Pow(x, 1.2L) * xm::Exp(x / 4) * (1 + 0.01L * ((i * 5) % 3))});
    const long double u = i / 13.0L;
    beta.push_back({u, 5 * Pow(u, 1.5L) * Pow(1 - u, 0.8L) * (1 + 0.01L * ((i * 7) % 3))});
  }
  const RunOutput g = RunBatchCapture({"27", "/brief", testing::WriteDataFile(dir.File("growth.dat"), growth)});
  ExpectGolden("growth_27_brief.txt", g.out);
  const RunOutput b = RunBatchCapture({"28", testing::WriteDataFile(dir.File("beta.dat"), beta)});
  ExpectGolden("beta_28_long.txt", b.out);
  for (const std::string& out : {g.out, b.out}) {
    EXPECT_NE(out.find("\n       A :"), std::string::npos);
    EXPECT_NE(out.find("\n       C :"), std::string::npos);
  }
}

TEST(SummaryTest, LongSummaryLinesAreSeventySevenCharacters) {
  const RunOutput r = RunBatchCapture({"1", kSource + "/examples/calibration.dat"});
  std::istringstream lines(r.out);
  std::string line;
  int table_lines = 0;
  bool in_table = false;
  while (std::getline(lines, line)) {
    if (line.rfind("           X", 0) == 0) {
      in_table = true;
      continue;
    }
    if (in_table && !line.empty()) {
      EXPECT_EQ(line.size(), 77u) << line;
      ++table_lines;
    }
  }
  EXPECT_EQ(table_lines, 11);
}

TEST(SummaryTest, ConstantDataIsReportedOnTheConsoleOnly) {
  testing::TempDir dir;
  const std::string xconst = testing::WriteDataFile(dir.File("x.dat"), {{5, 1}, {5, 2}, {5, 3}});
  const std::string yconst = testing::WriteDataFile(dir.File("y.dat"), {{1, 2}, {2, 2}, {3, 2}});
  RunOutput r = RunBatchCapture({"1", xconst});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.console.find("error : X data is constant\n"), std::string::npos);
  r = RunBatchCapture({"1", yconst});
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.console.find("error : Y data is constant\n"), std::string::npos);
}

TEST(SummaryTest, EmptyFileReportsEveryFitInappropriate) {
  testing::TempDir dir;
  const std::string empty = testing::WriteBytes(dir.File("empty.dat"), {});
  for (const char* fit : {"1", "8", "28"}) {
    const RunOutput r = RunBatchCapture({fit, empty});
    EXPECT_EQ(r.out,
              "Varnoquil v5.15\n    FILE : EMPTY.DAT\n   PAIRS : 0\n"
              "error : Fit is inappropriate for given data\n");
  }
}

TEST(SummaryTest, AWellConditionedAnswerSaysSoInOneLine) {
  // An exact parabola over x = 1000 + t: the plain solve gives a correlation
  // of 3.4 and C = 0.0122; the answer now is exact and says how it was found.
  testing::TempDir dir;
  std::vector<DataPair> pairs;
  for (int i = 0; i <= 10; ++i) {
    const long double t = i / 10.0L;
    pairs.push_back({1000 + t, 1 + 2 * t + 3 * t * t});
  }
  const std::string file = testing::WriteDataFile(dir.File("offset.dat"), pairs);
  ExpectGolden("offset_2_brief.txt", RunBatchCapture({"2", "/brief", file}).out);
  // The polynomial's last digits (and its residuals of order 1e-13) follow
  // the evaluation of the powers; its layout and the note do not.
  const std::string poly = RunBatchCapture({"9", "/order:4", "/brief", file}).out;
  EXPECT_NE(poly.find("\n     FIT : Polynomial\n"), std::string::npos) << poly;
  EXPECT_NE(poly.find("\n   COERR : 1.0000000\n"), std::string::npos) << poly;
  EXPECT_NE(poly.find("\n       A : 2.998001000000"), std::string::npos) << poly;
  EXPECT_NE(poly.find("\n       C : 3.000000000000"), std::string::npos) << poly;
  EXPECT_NE(poly.find("\n       D :"), std::string::npos) << poly;
  EXPECT_EQ(poly.find("\n       E :"), std::string::npos) << poly;
  EXPECT_NE(poly.find("\n    NOTE : solved with centred x: the plain solve lost accuracy\n\n"), std::string::npos)
      << poly;
}

TEST(SummaryTest, OtherBasesFarFromZeroSayHowTheyWereAnsweredOrWhyNot) {
  // y = 1e6 + 1e11/x over x = 1e6 + [0, 8]: the hyperbola is answered from
  // centred sums; over x = 1e9 + [0, 8] 1/x and ln x are the same line and
  // the vapor pressure fit has no meaningful answer.
  testing::TempDir dir;
  std::vector<DataPair> near, far;
  for (int i = 0; i <= 8; ++i) {
    near.push_back({1e6L + i, 1e6L + 1e11L / (1e6L + i)});
    far.push_back({1e9L + i, 2 + i / 1024.0L});
  }
  const std::string hyperbola = RunBatchCapture({"6", "/brief", testing::WriteDataFile(dir.File("near.dat"), near)}).out;
  EXPECT_NE(hyperbola.find("\n   COERR : 1.0000000\n"), std::string::npos) << hyperbola;
  auto coefficient = [&](const char* line) {
    const std::size_t at = hyperbola.find(line);
    return at == std::string::npos ? 0.0L : std::strtold(hyperbola.c_str() + at + std::strlen(line), nullptr);
  };
  EXPECT_NEAR(static_cast<double>(coefficient("\n       A :") / 1e6L), 1, 1e-12) << hyperbola;
  EXPECT_NEAR(static_cast<double>(coefficient("\n       B :") / 1e11L), 1, 1e-12) << hyperbola;
  EXPECT_NE(hyperbola.find("\n    NOTE : solved with centred x: the plain solve lost accuracy\n"), std::string::npos)
      << hyperbola;
  const std::string vapor = RunBatchCapture({"18", "/brief", testing::WriteDataFile(dir.File("far.dat"), far)}).out;
  EXPECT_NE(vapor.find("error : Fit is inappropriate for given data\n"
                       "  REASON : no meaningful answer: the equations are too ill-conditioned\n"),
            std::string::npos)
      << vapor;
}

TEST(SummaryTest, APolynomialOfMoreCoefficientsThanPairsIsRefusedOnTheConsole) {
  const RunOutput r = RunBatchCapture({"9", "/ORDER:12", kSource + "/examples/calibration.dat"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.console.find("error : Order of fit 12 exceeds the 11 pairs of the file\n"), std::string::npos);
}

TEST(SummaryTest, UnreadableFileFailsWithNothingOnStandardOutput) {
  testing::TempDir dir;
  const RunOutput r = RunBatchCapture({"1", dir.path().string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace qx
