// Import Text: the questions before anything changes, the format file, the
// converter's arguments and exit codes, and the loading of what it wrote.
// A stand-in converter (a shell script in a private program directory)
// records what it was given and answers as each test asks.
#include "shell/import_text.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>

#include "fit/fit_results.h"
#include "shell/commands.h"
#include "shell_fixture.h"

namespace shell {
namespace {

using qx::testing::ReadText;
using qx::testing::WriteDataFile;
using testing::LinePairs;
using testing::ProgramDir;
using testing::ShellFixture;
namespace key = tui::key;

TEST(ImportOutputName, ExtensionBecomesDat) {
  const struct {
    const char* text;
    const char* data;
  } cases[] = {
      {"/t/RUN1.TXT", "/t/RUN1.DAT"},
      {"/t/run1.csv", "/t/run1.DAT"},
      {"/t/data", "/t/data.DAT"},
      {"/t.d/x.tar.gz", "/t.d/x.tar.DAT"},
      {"/t/with blank;$x.txt", "/t/with blank;$x.DAT"},
  };
  for (const auto& c : cases) EXPECT_EQ(ImportOutputName(c.text), c.data) << c.text;
}

TEST(ConverterMessage, OneMessagePerDefinedExitCode) {
  const std::pair<int, const char*> cases[] = {
      {0, ""},
      {1, "Internal Error"},
      {2, "Could not open text file"},
      {3, "Could not open output file"},
      {4, "Format string read error"},
      {5, "Conversion error"},
      {6, ""},
      {255, ""},
  };
  for (const auto& [code, message] : cases) EXPECT_EQ(ConverterMessage(code), message) << code;
}

// WriteFormatFile writes kFormatFileName into the current directory, so the test first moves into
// a temporary directory. The empty string, a 75-character string and an ordinary format each come
// back with CR LF appended, and the result is expected to be empty each time.
TEST(FormatFile, HoldsTheFormatStringAndCrLf) {
  qx::testing::TempDir dir;
  const auto old = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const std::string longest(75, 'x');
  for (const std::string& format : {std::string(), longest, std::string("skip=1 sep=comma")}) {
    EXPECT_EQ(WriteFormatFile(format), "");
    EXPECT_EQ(ReadText(dir.File(kFormatFileName)), format + "\r\n");
  }
  // Restored so that later tests do not run inside this test's temporary directory.
  std::filesystem::current_path(old);
}

// The stand-in converter: writes its arguments and the format file it found
// beside itself, then does `action` and exits with `code`.
void WriteConverter(const ProgramDir& program, const std::string& action, int code) {
  // The shell looks for the converter under kConverterName in the program directory it was given,
  // so the script must carry exactly that name.
  const std::string path = program.File(kConverterName);
  // The script writes $1 and $2 (the text file and output names) one per line to "args". It then
  // copies the format file from its working directory, which shows both that the shell wrote the
  // file before starting the converter and where the converter ran. `action` stands in for the
  // conversion and `code` for its exit status, and the chmod makes the script runnable.
  std::ofstream(path) << "#!/bin/sh\n"
                      << "here=$(dirname \"$0\")\n"
                      << "printf '%s\\n' \"$1\" \"$2\" > \"$here/args\"\n"
                      << "cp '" << kFormatFileName << "' \"$here/format\"\n"
                      << action << "\n"
                      << "exit " << code << "\n";
  ::chmod(path.c_str(), 0755);
}

// A shell with a private program directory holding the stand-in converter
// and the pairs it writes ("result.dat"), and a loaded data file A.DAT
// whose fits are marked done.
struct ImportShell {
  // Declared before f because members are built in declaration order, and f is built from the
  // program directory's path.
  ProgramDir program;
  ShellFixture f{program.path()};
  // A.DAT with three line pairs. Tests compare it afterwards to show that an import never touched
  // the file that was loaded.
  std::string loaded = WriteDataFile(f.File("A.DAT"), LinePairs(3));
  std::string text = f.File("run1.csv");
  // The name ImportOutputName gives for run1.csv, in the same directory.
  std::string out = f.File("run1.DAT");

  // By default the converter copies result.dat (five pairs) to the output name in $2 and exits 0.
  // Tests pass another action or a nonzero code to get the other outcomes.
  ImportShell(const std::string& action = "cp \"$here/result.dat\" \"$2\"", int code = 0) {
    WriteConverter(program, action, code);
    WriteDataFile(program.File("result.dat"), LinePairs(5));
    // A header line then one row: the text only has to exist for most tests, but the
    // detected-format test reads it.
    std::ofstream(text) << "time,temperature\n1,3\n";
    f.Load(loaded);
    // Set inside Expect so that it happens in queue order, after the Load above. The tests then
    // see whether the import clears it.
    f.Expect([this] { f.state.session.FitsDone = true; });
  }
  // Queues: Import Text and the text file's name.
  void Import(const std::string& name) {
    // Queues the menu command, the text file's name and Enter; nothing runs until f.Run().
    f.Command(kCmdImportText);
    f.Type(name);
    f.Key(key::Enter);
  }
  // Queues the format string and OK.
  void Format(const std::string& format) {
    f.Expect([this] { EXPECT_TRUE(f.Shows("Import Text File")); });
    f.Type(format);
    f.Key(key::Enter);
  }
  // Args reads what the script recorded. Ran is true only if the converter script got as far as
  // writing "args".
  std::string Args() const { return ReadText(program.File("args")); }
  bool Ran() const { return std::filesystem::exists(program.File("args")); }
};

TEST(ImportText, ConvertsLoadsAndClearsTheFits) {
  ImportShell s;
  s.Import(s.text);
  s.Format("skip=1 sep=comma");
  ::testing::internal::CaptureStdout();
  s.f.Run();
  // The terminal is not told to type EXIT: the converter returns by itself.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  // The text and output names arrive as two separate arguments, in that order.
  EXPECT_EQ(s.Args(), s.text + "\n" + s.out + "\n");
  // The converter found the same format file the shell left in the fixture directory, so it runs
  // in that directory.
  EXPECT_EQ(ReadText(s.program.File("format")), "skip=1 sep=comma\r\n");
  EXPECT_EQ(ReadText(s.f.File(kFormatFileName)), "skip=1 sep=comma\r\n");
  // The converter's output becomes the loaded data file with its five pairs, and the old fits no
  // longer count.
  EXPECT_EQ(s.f.state.DataFileName, s.out);
  EXPECT_EQ(ReadText(s.out), ReadText(s.program.File("result.dat")));
  EXPECT_EQ(s.f.state.stream->pair_count(), 5);
  EXPECT_FALSE(s.f.state.session.FitsDone);
  // The terminal is suspended exactly once, for the converter run.
  EXPECT_EQ(s.f.hb.suspend_count(), 1);
  // A.DAT is compared with a fresh three-pair file, proving it was neither rewritten nor
  // overwritten.
  EXPECT_EQ(ReadText(s.loaded), ReadText(WriteDataFile(s.f.File("B.DAT"), LinePairs(3))));
}

// Load of a text file offers the import, with the detected format in the
// format dialog; No loads it as pairs all the same, Cancel does nothing.
TEST(ImportText, LoadOfATextFileOffersTheImportWithTheDetectedFormat) {
  ImportShell s;
  s.f.Load(s.text);
  s.f.Expect([&] { EXPECT_TRUE(s.f.Shows("This is a text file")); });
  s.f.Key(key::Enter);  // Yes
  // The single header line "time,temperature" makes the detected format skip one line.
  s.f.Expect([&] { EXPECT_TRUE(s.f.Shows("x=1 y=2 skip=1")); });
  s.f.Key(key::Enter);
  s.f.Run();
  EXPECT_EQ(s.Args(), s.text + "\n" + s.out + "\n");
  EXPECT_EQ(ReadText(s.program.File("format")), "x=1 y=2 skip=1\r\n");
  EXPECT_EQ(s.f.state.DataFileName, s.out);
}

TEST(ImportText, LoadOfATextFileNoLoadsItCancelKeepsTheOldFile) {
  // Esc cancels and keeps A.DAT loaded. 'n' loads run1.csv itself as a data file without
  // converting it.
  for (const tui::KeyCode answer : {tui::KeyCode{key::Esc}, tui::KeyCode{'n'}}) {
    ImportShell s;
    s.f.Load(s.text);
    s.f.Expect([&] { EXPECT_TRUE(s.f.Shows("This is a text file")); });
    s.f.Key(answer);
    s.f.Run();
    EXPECT_FALSE(s.Ran());
    EXPECT_EQ(s.f.state.DataFileName, answer == key::Esc ? s.loaded : s.text);
  }
}

// The name holds a blank, a semicolon, a command substitution and a quote.
TEST(ImportText, NamesWithBlanksAndShellCharactersReachTheConverterWhole) {
  ImportShell s;
  const std::string text = s.f.File("a b;$(touch pwned)'.txt");
  std::ofstream(text) << "1 2\n";
  s.Import(text);
  s.Format("");
  s.f.Run();
  // Each name arrives as one argument, byte for byte.
  EXPECT_EQ(s.Args(), text + "\n" + s.f.File("a b;$(touch pwned)'.DAT") + "\n");
  // No "pwned" file means the command substitution in the name was never run by a shell.
  EXPECT_FALSE(std::filesystem::exists(s.f.File("pwned")));
  EXPECT_EQ(s.f.state.DataFileName, s.f.File("a b;$(touch pwned)'.DAT"));
}

// Each exit code's message, and the output is loaded after it whatever the code.
TEST(ImportText, ExitCodesAndTheirMessages) {
  // Codes 6 and 255 have no message, so no dialog appears for them and no key is queued.
  for (int code : {1, 2, 3, 4, 5, 6, 255}) {
    ImportShell s("cp \"$here/result.dat\" \"$2\"", code);
    s.Import(s.text);
    s.Format("x=1");
    const std::string message = ConverterMessage(code);
    s.f.Expect([&] { EXPECT_EQ(s.f.MessageText(), message) << code; });
    if (!message.empty()) s.f.Key(key::Enter);
    s.f.Run();
    // Whatever the exit code, the shell loads the output the converter left behind.
    EXPECT_EQ(s.f.state.DataFileName, s.out) << code;
  }
}

TEST(ImportText, NoOutputIsReportedAfterTheExitCodesMessage) {
  // An empty action writes no output and the exit code is 2, so two messages follow: the code's
  // message, then the failure to open run1.DAT.
  ImportShell s("", 2);
  s.Import(s.text);
  s.Format("");
  s.f.Expect([&] { EXPECT_EQ(s.f.MessageText(), "Could not open text file"); });
  s.f.Key(key::Enter);
  s.f.Expect([&] { EXPECT_EQ(s.f.MessageText(), "Unable to open file " + s.out + ": No such file or directory"); });
  s.f.Key(key::Enter);
  s.f.Run();
  // After the failed load nothing is loaded; A.DAT was closed beforehand and is not reopened.
  EXPECT_EQ(s.f.state.DataFileName, "");
  EXPECT_FALSE(s.f.state.stream);
  EXPECT_FALSE(s.f.Shows("A.DAT"));
}

TEST(ImportText, TheConvertersRemarkFollowsTheMessage) {
  // The remark on stderr starts with the converter's name and the full text path. The shell
  // appends it to the message with that prefix removed and the path cut to "run1.csv".
  ImportShell s("echo \"qx515-convert: $1:3: column 2 is not a number\" >&2", 5);
  s.Import(s.text);
  s.Format("");
  s.f.Expect([&] {
    EXPECT_EQ(s.f.MessageText(), "Conversion error run1.csv:3: column 2 is not a number");
  });
  s.f.Key(key::Enter, 2);  // and "Unable to open file"
  s.f.Run();
}

TEST(ImportText, TheLoadedFileIsClosedBeforeTheFormatFileIsWritten) {
  ImportShell s;
  // A directory in the format file's place makes writing it fail.
  std::filesystem::create_directory(s.f.File(kFormatFileName));  // cannot be written
  s.Import(s.text);
  s.Format("skip=1");
  s.f.Expect([&] {
    EXPECT_TRUE(s.f.Says("Could not write the format file:")) << s.f.MessageText();
    EXPECT_TRUE(s.f.Says(kFormatFileName)) << s.f.MessageText();
    // Already empty while the error is on screen: the loaded file is closed before the format file
    // is written.
    EXPECT_EQ(s.f.state.DataFileName, "");
  });
  s.f.Key(key::Enter);
  s.f.Run();
  EXPECT_FALSE(s.Ran());
  EXPECT_FALSE(s.f.state.stream);
  // The converter never ran and A.DAT still holds its three pairs.
  EXPECT_EQ(testing::ReadPairs(s.loaded).size(), 3u);
}

TEST(ImportText, AnExistingDataFileCountsWhateverTheCaseOfItsExtension) {
  ImportShell s;
  // A lower-case run1.dat counts as the output that would be overwritten, and the question names
  // it as it is.
  const std::string lower = WriteDataFile(s.f.File("run1.dat"), LinePairs(4));
  s.Import(s.text);
  s.f.Expect([&] { EXPECT_TRUE(s.f.Says("File " + lower + " exists, overwrite?")) << s.f.MessageText(); });
  s.f.Key(key::Esc);
  s.f.Run();
  EXPECT_FALSE(std::filesystem::exists(s.out));  // no run1.DAT beside run1.dat
  EXPECT_FALSE(s.Ran());
}

TEST(ImportText, ExistingOutputYesNoCancel) {
  const struct {
    std::vector<tui::KeyCode> answer;
    bool converted;
  } cases[] = {{{'y'}, true}, {{key::Enter}, true}, {{key::Esc}, false}, {{key::Tab, key::Tab, key::Enter}, false}};
  for (const auto& c : cases) {
    ImportShell s;
    WriteDataFile(s.out, LinePairs(4));
    s.Import(s.text);
    s.f.Expect([&] { EXPECT_EQ(s.f.MessageText(), "File " + s.out + " exists, overwrite?"); });
    for (tui::KeyCode k : c.answer) s.f.Key(k);
    if (c.converted) s.Format("");
    s.f.Run();
    EXPECT_EQ(s.Ran(), c.converted);
    EXPECT_EQ(s.f.state.DataFileName, c.converted ? s.out : s.loaded);
    // The format file is written only when the import goes on to the converter.
    EXPECT_EQ(std::filesystem::exists(s.f.File(kFormatFileName)), c.converted);
  }
}

// No opens a dialog offering run1.DAT as the name. Typing another name sends that name to the
// converter as $2.
TEST(ImportText, NoAsksForAnotherName) {
  ImportShell s;
  WriteDataFile(s.out, LinePairs(4));
  s.Import(s.text);
  s.f.Key('n');
  s.f.Expect([&] {
    EXPECT_TRUE(s.f.Shows("Converted File Name"));
    EXPECT_TRUE(s.f.Shows("run1.DAT"));
  });
  s.f.Type(s.f.File("other.DAT"));
  s.f.Key(key::Enter);
  s.Format("");
  s.f.Run();
  EXPECT_EQ(s.Args(), s.text + "\n" + s.f.File("other.DAT") + "\n");
  EXPECT_EQ(s.f.state.DataFileName, s.f.File("other.DAT"));
  // The existing run1.DAT keeps its four pairs.
  EXPECT_EQ(ReadText(s.out), ReadText(WriteDataFile(s.f.File("B.DAT"), LinePairs(4))));
}

TEST(ImportText, NoThenCancelChangesNothing) {
  ImportShell s;
  WriteDataFile(s.out, LinePairs(4));
  s.Import(s.text);
  s.f.Key('n');
  s.f.Key(key::Esc);
  s.f.Run();
  EXPECT_FALSE(s.Ran());
  EXPECT_EQ(s.f.state.DataFileName, s.loaded);
  EXPECT_TRUE(s.f.state.session.FitsDone);
}

// A.txt maps to A.DAT, the file that is loaded. Even after Yes to overwriting, the import stops
// with a message.
TEST(ImportText, TheLoadedFileIsNeverTheOutput) {
  ImportShell s;
  const std::string before = ReadText(s.loaded);
  s.Import(s.f.File("A.txt"));
  s.f.Key('y');  // A.DAT exists
  s.f.Expect([&] { EXPECT_EQ(s.f.MessageText(), "That would overwrite current file"); });
  s.f.Key(key::Enter);
  s.f.Run();
  EXPECT_FALSE(s.Ran());
  EXPECT_EQ(s.f.state.DataFileName, s.loaded);
  EXPECT_EQ(ReadText(s.loaded), before);
  EXPECT_TRUE(s.f.state.session.FitsDone);
}

// B.DAT as the text file maps to B.DAT as the output, so the converter would write over its own
// input; this is refused.
TEST(ImportText, TheTextFileIsNeverTheOutput) {
  ImportShell s;
  const std::string text = WriteDataFile(s.f.File("B.DAT"), LinePairs(2));
  s.Import(text);
  s.f.Key('y');
  s.f.Expect([&] { EXPECT_EQ(s.f.MessageText(), "That would overwrite the text file"); });
  s.f.Key(key::Enter);
  s.f.Run();
  EXPECT_FALSE(s.Ran());
  EXPECT_EQ(s.f.state.DataFileName, s.loaded);
}

TEST(ImportText, CancelInTheFormatDialogChangesNothing) {
  ImportShell s;
  s.Import(s.text);
  s.f.Expect([&] {
    EXPECT_TRUE(s.f.Shows("Enter format string"));
    // The help context is kHcImportText only while the format dialog is open and returns to
    // kHcNone after Esc.
    EXPECT_EQ(s.f.app->help_ctx, kHcImportText);
  });
  s.f.Type("skip=1");
  s.f.Key(key::Esc);
  s.f.Run();
  EXPECT_FALSE(s.Ran());
  EXPECT_FALSE(std::filesystem::exists(s.f.File(kFormatFileName)));
  EXPECT_EQ(s.f.state.DataFileName, s.loaded);
  EXPECT_TRUE(s.f.state.session.FitsDone);
  EXPECT_EQ(s.f.app->help_ctx, kHcNone);
}

TEST(ImportText, F1InTheFormatDialogExplainsFormatStrings) {
  ImportShell s;
  s.Import(s.text);
  s.f.Key(key::F1);
  s.f.Expect([&] { EXPECT_TRUE(s.f.Shows("FORMAT STRING")); });
  // The first Esc closes the help and the second closes the format dialog.
  s.f.Key(key::Esc);
  s.f.Key(key::Esc);
  s.f.Run();
}

TEST(ImportText, TheFormatStringIsCutAt75Characters) {
  ImportShell s;
  s.Import(s.text);
  s.Format(std::string(80, 'k'));
  s.f.Run();
  // 80 characters were typed and the first 75 are written, plus CR LF.
  EXPECT_EQ(ReadText(s.f.File(kFormatFileName)), std::string(75, 'k') + "\r\n");
}

// With no converter the message says where it was looked for; with a file that is not executable
// it gives the system's reason. In neither case does the import dialog open.
TEST(ImportText, MissingOrNotRunnableConverter) {
  for (const bool present : {false, true}) {
    ProgramDir program;
    if (present) std::ofstream(program.File(kConverterName)) << "#!/bin/sh\n";  // not executable
    ShellFixture f(program.path());
    f.Command(kCmdImportText);
    f.Expect([&] {
      // Where it was looked for, or why it cannot be run.
      EXPECT_EQ(f.MessageText(), present ? "Cannot run " + program.File(kConverterName) + ": Permission denied"
                                         : "qx515-convert not found in " + program.path());
      EXPECT_FALSE(f.Shows("Import a Text File"));
    });
    f.Key(key::Enter);
    f.Run();
  }
}

TEST(ImportText, AConverterThatCannotStartIsReported) {
  ProgramDir program;
  // The script is executable but its interpreter does not exist, so starting it fails.
  std::ofstream(program.File(kConverterName)) << "#!/no/such/interpreter\n";
  ::chmod(program.File(kConverterName).c_str(), 0755);
  ShellFixture f(program.path());
  std::ofstream(f.File("t.txt")) << "1 2\n";
  f.Command(kCmdImportText);
  f.Type(f.File("t.txt"));
  f.Key(key::Enter);
  f.Key(key::Enter);  // the empty format string
  f.Expect([&] { EXPECT_TRUE(f.Says("Could not start qx515-convert:")) << f.MessageText(); });
  f.Key(key::Enter);
  // After the start failure the shell still tries to load t.DAT and reports that it cannot open
  // it.
  f.Expect([&] { EXPECT_TRUE(f.Says("Unable to open file " + f.File("t.DAT"))) << f.MessageText(); });
  f.Key(key::Enter);
  f.Run();
}

TEST(ImportText, TheRealConverterReadsAHeadedCsvFile) {
  const std::string converter = std::string(QX_BIN_DIR) + "/" + kConverterName;
  // Skipped unless the real converter has been built into QX_BIN_DIR.
  if (::access(converter.c_str(), X_OK) != 0) GTEST_SKIP() << converter << " is not built";
  ShellFixture f;
  // Comma-separated with CR LF line ends and a header that skip=1 passes over.
  std::ofstream(f.File("cooling.csv")) << "time,temperature\r\n0,90.5\r\n1.5,80.25\r\n3,72\r\n";
  f.Command(kCmdImportText);
  f.Type(f.File("cooling.csv"));
  f.Key(key::Enter);
  f.Type("skip=1 sep=comma");
  f.Key(key::Enter);
  f.Run();
  ASSERT_EQ(f.state.DataFileName, f.File("cooling.DAT"));
  const auto pairs = testing::ReadPairs(f.File("cooling.DAT"));
  ASSERT_EQ(pairs.size(), 3u);
  // The second row (1.5, 80.25) must come through exactly.
  EXPECT_EQ(pairs[1].x, 1.5L);
  EXPECT_EQ(pairs[1].y, 80.25L);
  EXPECT_EQ(pairs[2].y, 72.0L);
}

}  // namespace
}  // namespace shell
