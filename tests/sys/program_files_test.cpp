#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_files.h"
#include "sys/program_files.h"

namespace sys {
namespace {

// Beside the program first (the build tree), then ../share/qx515 (an
// installed tree); the name beside the program when neither is there.
TEST(ProgramFileTest, BesideTheProgramThenInShare) {
  qx::testing::TempDir dir;
  std::filesystem::create_directories(dir.path() / "bin");
  std::filesystem::create_directories(dir.path() / "share/qx515");
  const std::string bin = dir.File("bin/");
  EXPECT_EQ(ProgramFile("qx515hlp.hlp", bin), bin + "qx515hlp.hlp");
  qx::testing::WriteBytes(dir.File("share/qx515/qx515hlp.hlp"), {'x'});
  EXPECT_EQ(ProgramFile("qx515hlp.hlp", bin), bin + "../share/qx515/qx515hlp.hlp");
  qx::testing::WriteBytes(dir.File("bin/qx515hlp.hlp"), {'x'});
  EXPECT_EQ(ProgramFile("qx515hlp.hlp", bin), bin + "qx515hlp.hlp");
}

}  // namespace
}  // namespace sys
