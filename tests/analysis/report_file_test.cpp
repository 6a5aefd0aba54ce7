// The text report compared byte for byte with golden files.
//
// To accept new output on purpose: QX_UPDATE_GOLDEN=1 ctest -R ReportFile
// (then review the diff of tests/analysis/golden/ before committing).

#include "analysis/report_file.h"

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>

#include "analysis_fixture.h"
#include "data/data_file.h"
#include "analysis/poly_matrix.h"
#include "analysis/poly_stats.h"
#include "numerics/xmath.h"

namespace qx {
namespace {

using testing::AnalysisTest;
using testing::ReadText;

// When QX_UPDATE_GOLDEN is set to any value, the output is written over the golden file and
// nothing is compared. Binary mode keeps the CRLF line ends byte for byte.
void ExpectGolden(const std::string& name, const std::string& actual) {
  const std::string path = std::string(QX_SOURCE_DIR) + "/tests/analysis/golden/" + name;
  if (std::getenv("QX_UPDATE_GOLDEN")) {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  EXPECT_EQ(actual, ReadText(path)) << "golden file " << path << " differs (QX_UPDATE_GOLDEN=1 to accept)";
}

// A cooling curve with a spread of magnitudes: small, mid-sized and large
// values, so the table shows both the fixed and the scientific form.
std::vector<DataPair> Cooling() {
  std::vector<DataPair> pairs;
  const long double xs[] = {0.05L, 0.5L, 1, 2, 3, 5, 8, 13, 21, 34, 55, 89};
  int i = 0;
  // The noise term 0.3·((7i mod 5) - 2) cycles through -2, 0, 2, -1, 1 for i = 0..4, giving
  // offsets of -0.6 to 0.6.
  for (long double x : xs) pairs.push_back({x, 80 * xm::Exp(-x / 9) + 20 + 0.3L * ((i++ * 7) % 5 - 2)});
  return pairs;
}

class ReportFileTest : public AnalysisTest {};

TEST_F(ReportFileTest, ReportsMatchTheirGoldenFiles) {
  const std::string data = Fit(Cooling(), "cooling.dat");
  // The polynomial matrix and the statistics pass must run before fit 9's availability is asserted
  // in the loop.
  ASSERT_TRUE(PolyFitMatrix(session, 4));
  PolyStatsProgress quiet;
  PolyStatsPass(session, data, quiet);
  struct Case {
    FitId fit;
    const char* golden;
  };
  int k = 0;
  for (const Case& c : {Case{qx::FitOf(1), "cooling_1.PRN"}, Case{qx::FitOf(4), "cooling_4.PRN"}, Case{qx::FitOf(8), "cooling_8.PRN"},
                        Case{qx::FitOf(9), "cooling_9.PRN"}, Case{qx::FitOf(2), "cooling_2.PRN"}}) {
    ASSERT_EQ(session.FitResults[static_cast<std::size_t>(c.fit)].Available, 1) << c.golden;
    const ReportOutcome out = WriteReportFile(session, c.fit, data, dir_.path());
    // The directory starts empty and each report takes the next free number, so the k-th report
    // written is k.PRN.
    EXPECT_EQ(out.path, dir_.path() / (std::to_string(++k) + ".PRN"));
    EXPECT_TRUE(out.table_written);
    ExpectGolden(c.golden, ReadText(out.path.string()));
  }
}

TEST_F(ReportFileTest, TheFirstFreeNumberIsTaken) {
  std::ofstream(dir_.File("1.PRN")) << "old";
  std::ofstream(dir_.File("2.PRN")) << "old";
  std::ofstream(dir_.File("4.PRN")) << "old";
  std::ofstream(dir_.File("3.prn")) << "other case, other file";
  // 3.prn differs in case, so it does not occupy 3.PRN; the lowest number without a file is 3.
  EXPECT_EQ(NextReportName(dir_.path()), "3.PRN");
  // A name counts as taken even when its link points nowhere. With 1 to 4 now occupied, the next
  // free number is 5.
  ASSERT_EQ(::symlink("nowhere", dir_.File("3.PRN").c_str()), 0);  // a dangling link is taken too
  EXPECT_EQ(NextReportName(dir_.path()), "5.PRN");
  const std::string data = Fit(Cooling(), "cooling.dat");
  EXPECT_EQ(WriteReportFile(session, qx::FitOf(1), data, dir_.path()).path, dir_.path() / "5.PRN");
  // Taking a new number never overwrites an existing report.
  EXPECT_EQ(ReadText(dir_.File("1.PRN")), "old");
}

TEST_F(ReportFileTest, HeaderStartsWithNameAndEquation) {
  Fit(Cooling());
  const std::string header = ReportHeader(session, qx::FitOf(1));
  EXPECT_EQ(header.substr(0, header.find("\r\n\r\n") + 4), "Linear       Y=A+B*X\r\n\r\n");
  EXPECT_NE(header.find("\r\nB : "), std::string::npos);
  EXPECT_EQ(header.find("C : "), std::string::npos);
  EXPECT_NE(ReportHeader(session, qx::FitOf(2)).find("\r\nC : "), std::string::npos);
  // Fit 8's header lists an A line, while fit 1's has no C line and fit 2's has one.
  EXPECT_NE(ReportHeader(session, qx::FitOf(8)).find("\r\nA : "), std::string::npos);  // the file lists A for the root fit
}

TEST_F(ReportFileTest, StatisticsChooseTheirForm) {
  struct Case {
    long double v;
    const char* text;
  };
  for (const Case& c : {Case{0, " 0.00000000000000E+0000"}, Case{0.25L, "0.250000000000000000"},
                        Case{123.5L, "123.5000000000000000"}, Case{2E21L, " 2.00000000000000E+0021"}}) {
    // Zero and 2E21 take the scientific form, while 0.25 and 123.5 take the fixed form. Each row
    // joins three fields with three spaces and ends in CRLF.
    EXPECT_EQ(ReportRow(c.v, c.v, c.v), std::string(c.text) + "   " + c.text + "   " + c.text + "\r\n");
  }
}

TEST_F(ReportFileTest, AMissingDataFileLeavesTheHeaderOnly) {
  Fit(Cooling());
  const ReportOutcome out = WriteReportFile(session, qx::FitOf(1), dir_.File("gone.dat"), dir_.path());
  // A missing data file is no error: the report is still created, holding only the header.
  EXPECT_FALSE(out.table_written);
  EXPECT_EQ(ReadText(out.path.string()), ReportHeader(session, qx::FitOf(1)));
}

TEST_F(ReportFileTest, AReportThatCannotBeCreatedIsReported) {
  const std::string data = Fit(Cooling());
  EXPECT_THROW(WriteReportFile(session, qx::FitOf(1), data, dir_.path() / "no-such-dir"), ReportFileError);
  // A directory that does not exist, or a path that is a regular file, raises ReportFileError
  // instead of writing anywhere else.
  EXPECT_THROW(WriteReportFile(session, qx::FitOf(1), data, data), ReportFileError);  // a file is no directory
}

TEST_F(ReportFileTest, AFailedWriteIsReportedAndLeavesNoHalfReport) {
  // A file size limit makes the writes fail part-way (EFBIG once SIGXFSZ
  // is ignored), as a full disk would.
  std::vector<DataPair> pairs;
  // 400 rows make the report well over the 4096-byte limit, so a write fails part-way through.
  for (int i = 1; i <= 400; ++i) pairs.push_back({static_cast<long double>(i), 3.0L * i + (i % 7)});
  const std::string data = Fit(pairs);
  rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // With SIGXFSZ ignored, exceeding the limit fails the write instead of killing the process.
  void (*old_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  limited.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  EXPECT_THROW(WriteReportFile(session, qx::FitOf(1), data, dir_.path()), ReportFileError);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);
  // After the failure, no partial 1.PRN may remain.
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "1.PRN"));
}

}  // namespace
}  // namespace qx
