/*
 * Checks ParseCommandLine's three kinds of answer. nullopt means the caller shows the usage text.
 * A CommandLine with a non-empty Error is a one-line fault. Otherwise its fields choose batch,
 * view or shell mode and the extra outputs. The fixture writes one real data file, so cases that
 * should pass get past the file check.
 */
#include <gtest/gtest.h>

#include "base/ascii.h"
#include "batch/command_line.h"
#include "support/temp_files.h"

namespace qx {
namespace {

class CommandLineTest : public ::testing::Test {
 protected:
  CommandLineTest() {
    testing::WriteDataFile(dir_.File("data.dat"), {{1, 2}});
    file_ = dir_.File("data.dat");
  }
  testing::TempDir dir_;
  std::string file_;
};

TEST_F(CommandLineTest, BadArgumentsAskForTheUsageText) {
  // The fit number must be 1 to 28 and fully numeric. An empty argument or an overflowing number
  // fails, and so do option abbreviations like /VI. Fit 9 is refused without a valid /ORDER:n from
  // 4 to 19 placed before the file.
  const std::vector<std::vector<std::string>> cases = {
      {"9", file_},  {"0", file_},        {"29", file_},      {"one", file_}, {"1", "/brief"},
      {"1x", file_}, {"", file_},         {"1", "/VI", file_}, {""},
      {"99999999999999999999", file_},    {"1", "/view"},
      // The polynomial needs its number of coefficients, 4 to 19, and no /VIEW.
      {"9", "/brief", file_}, {"9", "/ORDER:3", file_}, {"9", "/ORDER:20", file_},
      {"9", "/ORDER:", file_}, {"9", "/ORDER:+5", file_}, {"9", "/ORDER:5x", file_},
      {"9", "/ORDER:5"}, {"9", "/ORDER:5", "/view", file_}, {"9", "/ORDER=5", file_},
      {"1", "/ORDER:5", file_},
  };
  for (const auto& args : cases) EXPECT_FALSE(ParseCommandLine(args).has_value()) << ::testing::PrintToString(args);
}

TEST_F(CommandLineTest, AFileThatDoesNotExistIsNamedWithTheReason) {
  const std::string missing = dir_.File("nothing.dat");
  // A missing file still parses. The fault is carried in Error as the path followed by the
  // system's reason text.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {missing}, {"1", missing}, {"1", "/brief", missing}, {"3", "/view", missing}}) {
    const auto cl = ParseCommandLine(args);
    ASSERT_TRUE(cl) << ::testing::PrintToString(args);
    EXPECT_EQ(cl->Error, missing + ": No such file or directory");
  }
  EXPECT_EQ(ParseCommandLine({file_})->Error, "");
}

TEST_F(CommandLineTest, BatchForms) {
  // Everything after the data file is ignored, so the trailing /brief has no effect.
  auto cl = ParseCommandLine({"1", file_, "/brief"});  // an option after the file is not looked at
  ASSERT_TRUE(cl);
  EXPECT_TRUE(cl->BatchMode);
  EXPECT_FALSE(cl->BriefSummary);
  EXPECT_EQ(cl->FitNumber, 1);

  // Leading zeros, mixed-case options and extra trailing arguments are accepted. DisplayName is
  // the path upper-cased.
  cl = ParseCommandLine({"028", "/Brief", file_, "ignored"});
  ASSERT_TRUE(cl);
  EXPECT_TRUE(cl->BriefSummary);
  EXPECT_EQ(cl->FitNumber, 28);
  EXPECT_EQ(cl->DataFileName, file_);
  EXPECT_EQ(cl->DisplayName, base::UpperAscii(file_));
  EXPECT_NE(cl->DisplayName.find("DATA.DAT"), std::string::npos);

  // A leading plus is accepted. /view turns batch mode off.
  cl = ParseCommandLine({"+3", "/view", file_});
  ASSERT_TRUE(cl);
  EXPECT_FALSE(cl->BatchMode);
  EXPECT_TRUE(cl->ViewMode);
  EXPECT_EQ(cl->FitNumber, 3);
}

TEST_F(CommandLineTest, ThePolynomialTakesItsOrderFirst) {
  // The order is read with its leading zero, 06 → 6, and the option name is case-blind.
  auto cl = ParseCommandLine({"9", "/order:06", file_});
  ASSERT_TRUE(cl);
  EXPECT_TRUE(cl->BatchMode);
  EXPECT_FALSE(cl->BriefSummary);
  EXPECT_EQ(cl->FitNumber, 9);
  EXPECT_EQ(cl->PolyOrder, 6);
  EXPECT_EQ(cl->DataFileName, file_);

  cl = ParseCommandLine({"9", "/ORDER:19", "/Brief", file_});
  ASSERT_TRUE(cl);
  EXPECT_TRUE(cl->BriefSummary);
  EXPECT_EQ(cl->PolyOrder, 19);
  // PolyOrder stays 0 when no order is given.
  EXPECT_EQ(ParseCommandLine({"1", file_})->PolyOrder, 0);
}

TEST_F(CommandLineTest, AFileAloneOrNothingStartsTheShell) {
  auto cl = ParseCommandLine({file_});
  ASSERT_TRUE(cl);
  EXPECT_FALSE(cl->BatchMode);
  EXPECT_FALSE(cl->ViewMode);
  // -1 stands for "no fit chosen", which starts the shell.
  EXPECT_EQ(cl->FitNumber, -1);
  EXPECT_EQ(cl->DataFileName, file_);

  cl = ParseCommandLine({});
  ASSERT_TRUE(cl);
  EXPECT_FALSE(cl->BatchMode);
  EXPECT_TRUE(cl->DataFileName.empty());
}

TEST_F(CommandLineTest, OptionsForOtherProgramsComeBeforeTheFileInAnyOrderAndCase) {
  auto cl = ParseCommandLine({"all", "/csv", file_});
  ASSERT_TRUE(cl);
  EXPECT_TRUE(cl->AllFits && cl->BatchMode);
  EXPECT_EQ(cl->ResultsTable, CommandLine::Table::Csv);
  EXPECT_EQ(cl->DataFileName, file_);

  // The output options may come in any order and case before the file. Their file names keep their
  // case and may contain spaces.
  cl = ParseCommandLine({"3", "/Svg:Fig One.svg", "/json", "/pdf:b.PDF", "/PNG:a.png", file_, "ignored"});
  ASSERT_TRUE(cl);
  EXPECT_EQ(cl->Error, "");
  EXPECT_EQ(cl->FitNumber, 3);
  EXPECT_EQ(cl->ResultsTable, CommandLine::Table::Json);
  EXPECT_EQ(cl->SvgFile, "Fig One.svg");  // the name keeps its case
  EXPECT_EQ(cl->PdfFile, "b.PDF");
  EXPECT_EQ(cl->PngFile, "a.png");

  // A text file goes with every form, the classic ones included.
  cl = ParseCommandLine({"3", "/Text:skip=1 Decimal=comma", "/brief", file_});
  ASSERT_TRUE(cl);
  EXPECT_EQ(cl->Error, "");
  EXPECT_TRUE(cl->TextInput && cl->TextFormatGiven && cl->BriefSummary);
  EXPECT_EQ(cl->TextFormat, "skip=1 Decimal=comma");
  cl = ParseCommandLine({"3", "/VIEW", "/TEXT", file_});
  ASSERT_TRUE(cl);
  // /TEXT without a value turns on text input without a format, and it may go with /VIEW.
  EXPECT_TRUE(cl->ViewMode && cl->TextInput && !cl->TextFormatGiven && !cl->BatchMode);
}

TEST_F(CommandLineTest, FaultsInTheNewOptionsAreOneLineErrors) {
  const std::string missing = dir_.File("nothing.dat");
  // Each pair is the arguments and the exact one-line Error they must produce. These cases parse,
  // unlike the usage-text cases above.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"ALL", file_}, "ALL needs /CSV or /JSON"},
      {{"ALL", "/BRIEF", file_}, "ALL needs /CSV or /JSON"},
      {{"ALL", "/CSV", "/PNG:a.png", file_}, "pictures are of one fit: give its number instead of ALL"},
      {{"ALL", "/CSV", "/JSON", file_}, "give only one of /CSV and /JSON"},
      {{"ALL", "/CSV:x", file_}, "/CSV takes no value: /CSV:x"},
      {{"3", "/PNG:", file_}, "/PNG needs a file name: /PNG:NAME"},
      {{"3", "/pdf", file_}, "/PDF needs a file name: /PDF:NAME"},
      {{"3", "/SVG:a", "/SVG:b", file_}, "/SVG given twice"},
      {{"3", "/BRIEF", "/CSV", file_}, "/BRIEF cannot be combined with other options"},
      {{"3", "/CSV", "/VIEW", file_}, "/VIEW cannot be combined with other options"},
      {{"ALL", "/CSV", missing}, missing + ": No such file or directory"},
      {{"3", "/PNG:a.png"}, "no data file given"},
      {{"9", "/ORDER:5", "/CSV", file_}, "the results table has no columns for the polynomial's coefficients: use its summary"},
      {{"3", "/TEXT", missing}, missing + ": No such file or directory"},
      {{"3", "/TEXT", "/text:x=1", file_}, "/TEXT given twice"},
  };
  for (const auto& [args, error] : cases) {
    const auto cl = ParseCommandLine(args);
    ASSERT_TRUE(cl) << ::testing::PrintToString(args);
    EXPECT_EQ(cl->Error, error) << ::testing::PrintToString(args);
  }
  // The converter's own reason follows.
  const auto cl = ParseCommandLine({"3", "/TEXT:x=0 y=0", file_});
  ASSERT_TRUE(cl);
  // rfind at position 0 checks only the prefix; the converter's own reason follows it.
  EXPECT_EQ(cl->Error.rfind("bad /TEXT format \"x=0 y=0\": ", 0), 0u) << cl->Error;
}

TEST_F(CommandLineTest, RefineGoesWithTheTextSummaryOnly) {
  // /REFINE is accepted with the plain, brief and polynomial text summaries, and keeps batch mode.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"3", "/refine", file_}, {"3", "/Brief", "/REFINE", file_}, {"9", "/ORDER:4", "/refine", file_}}) {
    const auto cl = ParseCommandLine(args);
    ASSERT_TRUE(cl) << ::testing::PrintToString(args);
    EXPECT_TRUE(cl->Refine && cl->BatchMode && cl->Error.empty()) << ::testing::PrintToString(args);
  }
  EXPECT_FALSE(ParseCommandLine({"3", "/brief", file_})->Refine);
  EXPECT_EQ(ParseCommandLine({"3", "/refine", "/refine", file_})->Error, "/REFINE given twice");
  // Paired with /VIEW or with a results table, /REFINE yields an error beginning with this fixed
  // text.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"3", "/view", "/refine", file_}, {"3", "/refine", "/CSV", file_}, {"ALL", "/JSON", "/refine", file_}})
    EXPECT_EQ(ParseCommandLine(args)->Error.rfind("/REFINE adds to the text summary", 0), 0u)
        << ::testing::PrintToString(args);
}

TEST(UsageTextTest, TitleColumnsAndLines) {
  const std::string text = UsageText();
  const std::string first = text.substr(0, text.find('\n'));
  // The title must start the first line, a second field must start at column 59, and the line must
  // be 71 characters long.
  EXPECT_EQ(first.find("Varnoquil v5.15"), 0u);
  EXPECT_EQ(first.find("July 7, 1995"), 59u);
  EXPECT_EQ(first.size(), 71u);
  EXPECT_NE(text.find("\n          qx515 3 /view mydata.dat\n"), std::string::npos);
}

}  // namespace
}  // namespace qx
