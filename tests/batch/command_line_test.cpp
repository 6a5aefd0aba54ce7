#include <gtest/gtest.h>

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
  const std::vector<std::vector<std::string>> cases = {
      {"9", file_},  {"0", file_},        {"29", file_},      {"one", file_}, {"1", "/brief"},
      {"1x", file_}, {"", file_},         {"1", "/VI", file_}, {""},
      {"99999999999999999999", file_},    {"1", "/view"},
  };
  for (const auto& args : cases) EXPECT_FALSE(ParseCommandLine(args).has_value()) << ::testing::PrintToString(args);
}

TEST_F(CommandLineTest, AFileThatDoesNotExistIsNamedWithTheReason) {
  const std::string missing = dir_.File("nothing.dat");
  for (const auto& args : std::vector<std::vector<std::string>>{
           {missing}, {"1", missing}, {"1", "/brief", missing}, {"3", "/view", missing}}) {
    const auto cl = ParseCommandLine(args);
    ASSERT_TRUE(cl) << ::testing::PrintToString(args);
    EXPECT_EQ(cl->DataFileName, missing);
    EXPECT_EQ(cl->FileError, "No such file or directory");
  }
  EXPECT_EQ(ParseCommandLine({file_})->FileError, "");
}

TEST_F(CommandLineTest, BatchForms) {
  auto cl = ParseCommandLine({"1", file_, "/brief"});  // an option after the file is not looked at
  ASSERT_TRUE(cl);
  EXPECT_TRUE(cl->BatchMode);
  EXPECT_FALSE(cl->BriefSummary);
  EXPECT_EQ(cl->FitNumber, 1);

  cl = ParseCommandLine({"028", "/Brief", file_, "ignored"});
  ASSERT_TRUE(cl);
  EXPECT_TRUE(cl->BriefSummary);
  EXPECT_EQ(cl->FitNumber, 28);
  EXPECT_EQ(cl->DataFileName, file_);
  EXPECT_EQ(cl->DisplayName, UpperCase(file_));
  EXPECT_NE(cl->DisplayName.find("DATA.DAT"), std::string::npos);

  cl = ParseCommandLine({"+3", "/view", file_});
  ASSERT_TRUE(cl);
  EXPECT_FALSE(cl->BatchMode);
  EXPECT_TRUE(cl->ViewMode);
  EXPECT_EQ(cl->FitNumber, 3);
}

TEST_F(CommandLineTest, AFileAloneOrNothingStartsTheShell) {
  auto cl = ParseCommandLine({file_});
  ASSERT_TRUE(cl);
  EXPECT_FALSE(cl->BatchMode);
  EXPECT_FALSE(cl->ViewMode);
  EXPECT_EQ(cl->FitNumber, -1);
  EXPECT_EQ(cl->DataFileName, file_);

  cl = ParseCommandLine({});
  ASSERT_TRUE(cl);
  EXPECT_FALSE(cl->BatchMode);
  EXPECT_TRUE(cl->DataFileName.empty());
}

TEST(UsageTextTest, TitleColumnsAndLines) {
  const std::string text = UsageText();
  const std::string first = text.substr(0, text.find('\n'));
  EXPECT_EQ(first.find("Varnoquil v5.15"), 0u);
  EXPECT_EQ(first.find("July 7, 1995"), 59u);
  EXPECT_EQ(first.size(), 71u);
  EXPECT_NE(text.find("\n          qx515 3 /view mydata.dat\n"), std::string::npos);
  EXPECT_EQ(UpperCase("ab-z\xe4Z"), "AB-Z\xe4Z");
}

}  // namespace
}  // namespace qx
