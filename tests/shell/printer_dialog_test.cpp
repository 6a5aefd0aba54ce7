// Set Printer: what the dialog shows and the four bytes of PRNCFG.CFG it
// leaves behind.
#include "shell/printer_dialog.h"

#include <gtest/gtest.h>

#include "shell/commands.h"
#include "shell_fixture.h"

namespace shell {
namespace {

using qx::testing::ReadText;
using qx::testing::WriteBytes;
using testing::PrivateShell;
using testing::ShellFixture;
namespace key = tui::key;

std::string Bytes(std::initializer_list<unsigned char> b) { return std::string(b.begin(), b.end()); }

// The item of a radio group that is marked.
bool Marked(const ShellFixture& f, const std::string& item) { return f.Shows("(•) " + item); }

std::string ConfigFile(const PrivateShell& s) { return s.program.File(sys::kPrinterConfigName); }

TEST(SelectPrinter, ShowsTheStoredChoiceAndCancelWritesItAgain) {
  PrivateShell s;
  WriteBytes(ConfigFile(s), {0x01, 0x00, 0x06, 0x00});
  s.f.Command(kCmdSetPrinter);
  s.f.Expect([&] {
    EXPECT_TRUE(s.f.Shows("Select Printer"));
    EXPECT_TRUE(Marked(s.f, "LaserJet"));
    EXPECT_TRUE(Marked(s.f, "LPT7"));
    EXPECT_FALSE(Marked(s.f, "Epson"));
  });
  s.f.Key(key::Down);  // a change, then Cancel
  s.f.Key(key::Esc);
  s.f.Run();
  EXPECT_EQ(ReadText(ConfigFile(s)), Bytes({0x01, 0x00, 0x06, 0x00}));
}

TEST(SelectPrinter, LaserJetOnLpt3WithOk) {
  PrivateShell s;
  WriteBytes(ConfigFile(s), {0x00, 0x00, 0x00, 0x00});
  s.f.Command(kCmdSetPrinter);
  s.f.Key(key::Down);     // the type group has the focus: LaserJet
  s.f.Key(key::Tab);      // the port group
  s.f.Key(key::Down, 2);  // LPT3
  s.f.Expect([&] {
    EXPECT_TRUE(Marked(s.f, "LaserJet"));
    EXPECT_TRUE(Marked(s.f, "LPT3"));
  });
  s.f.Key(key::Enter);  // OK is the default button
  s.f.Run();
  EXPECT_EQ(ReadText(ConfigFile(s)), Bytes({0x01, 0x00, 0x02, 0x00}));
  EXPECT_EQ(s.f.state.printer, (sys::PrinterConfig{1, 2}));
}

TEST(SelectPrinter, WithoutAFileTheChoiceIsEpsonOnLpt1) {
  for (const bool ok : {false, true}) {
    PrivateShell s;
    s.f.Command(kCmdSetPrinter);
    s.f.Expect([&] {
      EXPECT_TRUE(Marked(s.f, "Epson"));
      EXPECT_TRUE(Marked(s.f, "LPT1"));
    });
    s.f.Key(ok ? key::Enter : key::Esc);
    s.f.Run();
    EXPECT_EQ(ReadText(ConfigFile(s)), Bytes({0, 0, 0, 0})) << ok;
  }
}

// Values no button stands for: the groups show the nearest button, Cancel
// keeps the stored bytes, OK stores what was shown.
TEST(SelectPrinter, StoredValuesBeyondTheButtons) {
  for (const bool ok : {false, true}) {
    PrivateShell s;
    WriteBytes(ConfigFile(s), {0x07, 0x00, 0x0C, 0x00});
    s.f.Command(kCmdSetPrinter);
    s.f.Expect([&] {
      EXPECT_TRUE(Marked(s.f, "LaserJet"));
      EXPECT_TRUE(Marked(s.f, "LPT9"));
    });
    s.f.Key(ok ? key::Enter : key::Esc);
    s.f.Run();
    EXPECT_EQ(ReadText(ConfigFile(s)), ok ? Bytes({0x01, 0x00, 0x08, 0x00}) : Bytes({0x07, 0x00, 0x0C, 0x00}));
  }
}

TEST(SelectPrinter, ADamagedFileKeepsTheChoiceMadeBefore) {
  PrivateShell s;
  WriteBytes(ConfigFile(s), {0x01, 0x00});
  s.f.state.printer = {1, 4};
  s.f.Command(kCmdSetPrinter);
  s.f.Expect([&] {
    EXPECT_TRUE(Marked(s.f, "LaserJet"));
    EXPECT_TRUE(Marked(s.f, "LPT5"));
  });
  s.f.Key(key::Esc);
  s.f.Run();
  EXPECT_EQ(ReadText(ConfigFile(s)), Bytes({0x01, 0x00, 0x04, 0x00}));
}

TEST(SelectPrinter, AChoiceThatCannotBeSavedIsReported) {
  for (const bool ok : {false, true}) {
    PrivateShell s;
    // A directory in the file's place can be neither read nor written.
    std::filesystem::create_directory(ConfigFile(s));
    s.f.Command(kCmdSetPrinter);
    s.f.Key(ok ? key::Enter : key::Esc);
    s.f.Expect([&] { EXPECT_EQ(s.f.Says("Could not save the printer choice"), ok) << s.f.MessageText(); });
    if (ok) s.f.Key(key::Enter);
    s.f.Run();
    EXPECT_TRUE(std::filesystem::is_directory(ConfigFile(s)));
  }
}

TEST(SelectPrinter, F1ExplainsTheDialog) {
  PrivateShell s;
  s.f.Command(kCmdSetPrinter);
  s.f.Key(key::F1);
  s.f.Expect([&] { EXPECT_TRUE(s.f.Shows("Chooses the printer")); });
  s.f.Key(key::Esc);
  s.f.Key(key::Esc);
  s.f.Run();
}

}  // namespace
}  // namespace shell
