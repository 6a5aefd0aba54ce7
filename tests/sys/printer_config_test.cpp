/*
 * Tests the four-byte PRNCFG.CFG settings: two 16-bit values stored little-endian, how
 * out-of-range values map to a printer kind and a port, and where the file lives. They also cover
 * how reading, printing and the printer dialog treat missing, short, unwritable and oversized
 * files. Reading alone creates nothing, while LoadPrinterConfigForPrint creates a missing file as
 * four zero bytes. Both refuse a short file and leave its bytes as they were.
 */
#include "sys/printer_config.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/temp_files.h"
#include "support/unprivileged.h"
#include "sys/program_dir.h"

namespace {

using qx::testing::ReadText;
using qx::testing::TempDir;
using qx::testing::WriteBytes;

// Builds the string from byte values, so zero bytes stay in it instead of ending it.
std::string Raw(std::initializer_list<unsigned char> bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(PrinterConfigTest, FourBytesLittleEndian) {
  struct Case {
    sys::PrinterConfig config;
    std::array<std::uint8_t, 4> bytes;
  };
  // Each field is stored low byte first, so 0x1234 becomes 34 12.
  const Case cases[] = {
      {{0, 0}, {0, 0, 0, 0}},
      {{1, 2}, {0x01, 0x00, 0x02, 0x00}},
      {{0x1234, 0xABCD}, {0x34, 0x12, 0xCD, 0xAB}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sys::EncodePrinterConfig(c.config), c.bytes);
    EXPECT_EQ(sys::DecodePrinterConfig(c.bytes), c.config);
  }
}

TEST(PrinterConfigTest, OutOfRangeValuesNameNoPortAndMeanTheLaserPath) {
  struct Case {
    sys::PrinterConfig config;
    bool epson;
    int lpt;
  };
  // A first field of 0 means Epson, and any other value, even 7 or 65535, does not. The port is
  // the second field plus one when that falls in 1..9, so 8 gives LPT9 and 3 gives LPT4. Otherwise
  // the port is 0, as the cases with 9 and 65535 show.
  const Case cases[] = {
      {{0, 0}, true, 1},  {{1, 8}, false, 9},   {{0, 9}, true, 0},
      {{7, 65535}, false, 0}, {{65535, 3}, false, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sys::IsEpson(c.config), c.epson);
    EXPECT_EQ(sys::LptNumber(c.config), c.lpt);
  }
}

TEST(PrinterConfigTest, LivesInTheProgramDirectory) {
  TempDir dir;
  // The program directory is process-wide, so it is saved here and put back for the other tests.
  const std::string saved = sys::ProgramDir();
  sys::SetProgramDirForTesting(dir.path().string());
  EXPECT_EQ(sys::PrinterConfigPath(), dir.File("PRNCFG.CFG"));
  sys::SetProgramDirForTesting(saved);
}

TEST(PrinterConfigTest, ReadingAMissingFileGivesEpsonLpt1AndCreatesNothing) {
  TempDir dir;
  const base::Result<sys::PrinterConfig> r = sys::ReadPrinterConfig(dir.File("PRNCFG.CFG"));
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(*r, (sys::PrinterConfig{0, 0}));
  // access failing with F_OK shows that reading did not create the file.
  EXPECT_NE(::access(dir.File("PRNCFG.CFG").c_str(), F_OK), 0);
}

TEST(PrinterConfigTest, ReadsTheFirstFourBytes) {
  TempDir dir;
  // The fifth byte is ignored; only the first four count.
  const std::string path = WriteBytes(dir.File("PRNCFG.CFG"), {0x01, 0x00, 0x02, 0x00, 0x77});
  const base::Result<sys::PrinterConfig> r = sys::ReadPrinterConfig(path);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(*r, (sys::PrinterConfig{1, 2}));
}

TEST(PrinterConfigTest, DamagedFilesAreReportedAndLeftAlone) {
  TempDir dir;
  const std::string path = dir.File("PRNCFG.CFG");
  // Files of zero, one and three bytes are all too short. Both readers must report "damaged", and
  // neither may rewrite the file.
  for (const std::string& content : {Raw({}), Raw({0x01}), Raw({0x01, 0x00, 0x02})}) {
    std::vector<unsigned char> bytes(content.begin(), content.end());
    WriteBytes(path, bytes);
    for (const auto& r : {sys::ReadPrinterConfig(path), sys::LoadPrinterConfigForPrint(path)}) {
      EXPECT_FALSE(r);
      EXPECT_NE(r.error().find("damaged"), std::string::npos) << r.error();
    }
    EXPECT_EQ(ReadText(path), content);
  }
  ASSERT_EQ(::unlink(path.c_str()), 0);
  // A directory in place of the file must also make printing fail with some message, not succeed
  // by creating something.
  ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
  const auto r = sys::LoadPrinterConfigForPrint(path);
  EXPECT_FALSE(r);
  EXPECT_NE(r.error(), "");
}

TEST(PrinterConfigTest, PrintingCreatesAMissingFileWithFourZeroBytes) {
  TempDir dir;
  const std::string path = dir.File("PRNCFG.CFG");
  const base::Result<sys::PrinterConfig> r = sys::LoadPrinterConfigForPrint(path);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(*r, (sys::PrinterConfig{0, 0}));
  EXPECT_EQ(ReadText(path), Raw({0, 0, 0, 0}));
  // An existing file is read as it is and not reset: the bytes stay 1, 0, 4, 0.
  WriteBytes(path, {0x01, 0x00, 0x04, 0x00});
  EXPECT_EQ(sys::LoadPrinterConfigForPrint(path).value(), (sys::PrinterConfig{1, 4}));
  EXPECT_EQ(ReadText(path), Raw({1, 0, 4, 0}));
}

TEST(PrinterConfigTest, PrintingWithAnUnwritableDirectoryStillPrintsOnEpsonLpt1) {
  TempDir dir;
  // With mode 0555 the child can enter the directory but cannot create in it. RunUnprivileged is
  // needed because root would create the file anyway. Printing must still go ahead, with Epson on
  // LPT1.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  const int result = qx::testing::RunUnprivileged([&] {
    const base::Result<sys::PrinterConfig> r = sys::LoadPrinterConfigForPrint(dir.File("PRNCFG.CFG"));
    if (::access(dir.File("PRNCFG.CFG").c_str(), F_OK) == 0) return 1;  // the settings file could be made after all
    if (!r) return 2;
    return *r == sys::PrinterConfig{0, 0} ? 0 : 3;
  });
  ::chmod(dir.path().c_str(), 0755);
  // The child's return code says what went wrong, and the message maps each code to its failure.
  EXPECT_EQ(result, 0) << "1: the file was made after all, 2: printing refused, 3: not Epson on LPT1";
}

// The dialog's two ways out: OK writes the chosen values, Cancel the values
// it was opened with.
TEST(PrinterConfigTest, SelectPrinterWritesOnOkAndOnCancel) {
  TempDir dir;
  const std::string path = dir.File("PRNCFG.CFG");
  // OK with LaserJet on LPT3 in a new file.
  EXPECT_TRUE(sys::ReadPrinterConfig(path));
  EXPECT_TRUE(sys::WritePrinterConfig(path, sys::PrinterConfig{1, 2}));
  EXPECT_EQ(ReadText(path), Raw({0x01, 0x00, 0x02, 0x00}));
  // Cancel rewrites the same bytes, even out-of-range ones.
  WriteBytes(path, {0x05, 0x00, 0x30, 0x01, 0xEE});
  const base::Result<sys::PrinterConfig> opened = sys::ReadPrinterConfig(path);
  ASSERT_TRUE(opened);
  EXPECT_TRUE(sys::WritePrinterConfig(path, *opened));
  EXPECT_EQ(ReadText(path), Raw({0x05, 0x00, 0x30, 0x01, 0xEE}));
  // A path whose directory does not exist must give an error and not pass silently.
  const base::Result<> refused = sys::WritePrinterConfig(dir.File("no-such-dir/PRNCFG.CFG"), {});
  EXPECT_NE(refused.error(), "");
}

}  // namespace
