// qx515-convert as qx515 starts it: its own process, the format string in
// "$FORMAT$.QX" of its working directory, two file names as arguments, and
// an exit code for every outcome.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "data/data_pair.h"
#include "support/temp_files.h"
#include "support/unprivileged.h"
#include "sys/run_program.h"

namespace {

using qx::DataPair;
using qx::testing::ReadText;
using qx::testing::SameBits;
using qx::testing::TempDir;

// What one run of the converter gives back: its exit code and the text it wrote to stderr.
struct Outcome {
  int code = -1;
  std::string stderr_text;
};

void WriteText(const std::string& path, const std::string& text) {
  qx::testing::WriteBytes(path, {text.begin(), text.end()});
}

// Runs the built converter from QX_BIN_DIR with the temp dir as its working directory, so it finds
// $FORMAT$.QX there. stderr goes to stderr.txt in the same dir, which is why every expected file
// list includes stderr.txt.
Outcome RunConverter(const TempDir& dir, const std::vector<std::string>& args) {
  sys::RunOptions options;
  options.working_dir = dir.path().string();
  options.stderr_file = dir.File("stderr.txt");
  const sys::RunResult r = sys::RunProgram(std::string(QX_BIN_DIR) + "/qx515-convert", args, options);
  EXPECT_TRUE(r.Started()) << r.error;
  return {r.code, ReadText(options.stderr_file)};
}

// Decodes the file as back-to-back records of kPairBytes each. A trailing partial record is not
// decoded and fails the size check below.
std::vector<DataPair> ReadPairs(const std::string& path) {
  const std::string bytes = ReadText(path);
  std::vector<DataPair> pairs;
  for (std::size_t i = 0; i + qx::kPairBytes <= bytes.size(); i += qx::kPairBytes)
    pairs.push_back(qx::DecodePair(reinterpret_cast<const unsigned char*>(bytes.data() + i)));
  EXPECT_EQ(bytes.size() % qx::kPairBytes, 0u);
  return pairs;
}

// Only the files a test made itself may remain: no temporary output.
std::vector<std::string> FileNames(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    names.push_back(entry.path().filename().string());
  // Sorted so that the list can be compared without regard to directory order.
  std::sort(names.begin(), names.end());
  return names;
}

// One row of the text-file table. For code 0 the data file must hold exactly these pairs. For any
// other code, stderr must contain stderr_has and no data file may exist.
struct Case {
  const char* name;
  std::optional<std::string> format;  // nullopt: no format file at all
  std::string text;
  int code;
  std::vector<DataPair> pairs;  // the data file when code is 0
  const char* stderr_has;       // for the other codes
};

// Code 4 means the format file is missing or bad, and 5 means bad text data. Data messages give
// the text file name and line number, and for a bad number they also quote the line. In
// european_csv "3,5E1" is 35. In chosen_columns x=3 and y=1, so the first line gives (1.5, 10).
const Case kCases[] = {
    {"blanks", "", "1 2\n3 4\n", 0, {{1, 2}, {3, 4}}, ""},
    {"crlf_tabs_comments", "", "# volts\r\n1\t2\r\n\r\n 3 ,4 \r\n", 0, {{1, 2}, {3, 4}}, ""},
    {"european_csv", "skip=1 decimal=comma", "t;U\r\n0,5;1,25\r\n-2;3,5E1\r\n", 0, {{0.5L, 1.25L}, {-2, 35}}, ""},
    {"chosen_columns", "x=3 y=1 sep=tab", "10\tA 1\t1.5\n20\tB\t2.5\tok\n", 0, {{1.5L, 10}, {2.5L, 20}}, ""},
    {"y_only", "x=0 y=1", "5\n6\n7\n", 0, {{1, 5}, {2, 6}, {3, 7}}, ""},
    {"dos_end_mark", "", "1 2\n\x1A\n", 0, {{1, 2}}, ""},
    {"no_final_newline", "", "1 2\n3 4", 0, {{1, 2}, {3, 4}}, ""},
    {"bad_number", "", "1 2\n3 x\n", 5, {}, "txt:2: y (column 2) \"x\": not a number\n  line 2: 3 x"},
    {"too_few_columns", "x=1 y=3", "1 2 3\n4 5\n", 5, {}, ":2: no y (column 3)"},
    {"header_not_skipped", "", "time volts\n1 2\n", 5, {}, ":1: x (column 1) \"time\""},
    {"nan_is_no_number", "", "1 nan\n", 5, {}, ":1:"},
    {"too_large", "", "1 1e5000\n", 5, {}, "too large"},
    {"empty_text", "", "", 5, {}, "no data lines"},
    {"comments_only", "", "# a\n\n", 5, {}, "no data lines"},
    {"missing_format", std::nullopt, "1 2\n", 4, {}, "$FORMAT$.QX"},
    {"unknown_setting", "x=1 q=2\r\n", "1 2\n", 4, {}, "q=2"},
    {"format_too_long", std::string(76, ' ') + "\r\n", "1 2\n", 4, {}, "76 characters"},
    {"format_two_lines", "x=1\r\ny=2\r\n", "1 2\n", 4, {}, "more than one line"},
    {"comma_twice", "decimal=comma sep=comma", "1 2\n", 4, {}, "comma"},
    // Columns the format does not take: misread data unless the user named
    // the columns, with the format that would read the line suggested.
    {"decimal_comma_export", "", "1,5;2,5\n", 5, {}, ":1: more than 2 columns; the format \"decimal=comma sep=semicolon\""},
    {"decimal_comma_blanks", "", "1,5 2,5\n", 5, {}, "the format \"decimal=comma\" reads it as x = 1,5, y = 2,5"},
    {"extra_columns_unnamed", "", "1 2\n3 4 5\n", 5, {}, ":2: more than 2 columns; to ignore the others, name the columns: x=1 y=2"},
    {"extra_columns_named", "x=1 y=2", "1 2 3\n", 0, {{1, 2}}, ""},
    {"line_too_long", "", "1 2\n" + std::string(70000, ','), 5, {}, ":2: the line is longer than 65536 characters"},
};

// Each row gets a fresh TempDir, a format file only when the row has one, and one run. Then the
// outcome is checked, and last the exact set of files, which shows that no temporary output is
// left after success or failure.
TEST(ConvertRunTest, TableOfTextFiles) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    if (c.format) WriteText(dir.File("$FORMAT$.QX"), *c.format);
    WriteText(dir.File("in.txt"), c.text);
    const Outcome out = RunConverter(dir, {dir.File("in.txt"), dir.File("OUT.DAT")});
    EXPECT_EQ(out.code, c.code) << out.stderr_text;
    if (c.code == 0) {
      const std::vector<DataPair> pairs = ReadPairs(dir.File("OUT.DAT"));
      ASSERT_EQ(pairs.size(), c.pairs.size());
      for (std::size_t i = 0; i < pairs.size(); ++i) {
        EXPECT_TRUE(SameBits(pairs[i].x, c.pairs[i].x)) << i;
        EXPECT_TRUE(SameBits(pairs[i].y, c.pairs[i].y)) << i;
      }
      EXPECT_EQ(out.stderr_text, "");
    } else {
      EXPECT_NE(out.stderr_text.find(c.stderr_has), std::string::npos) << out.stderr_text;
      // After a failure the data file must not exist at all, not even as an empty file.
      EXPECT_FALSE(std::filesystem::exists(dir.File("OUT.DAT")));
    }
    std::vector<std::string> expected = {"in.txt", "stderr.txt"};
    if (c.format) expected.insert(expected.begin(), "$FORMAT$.QX");
    if (c.code == 0) expected.insert(expected.begin(), "OUT.DAT");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FileNames(dir), expected);
  }
}

// Each special file is refused with its own code: a FIFO as text gives 2, as format 4, and a
// symbolic link, FIFO or device as output gives 3. The "secret" file checks that nothing is ever
// written through the symlink to its target.
TEST(ConvertRunTest, OnlyRegularFilesAreReadAndReplaced) {
  enum What { kTextIsFifo, kFormatIsFifo, kOutputIsSymlink, kOutputIsFifo, kOutputIsDevice };
  const struct {
    What what;
    int code;
    const char* stderr_has;
  } cases[] = {
      {kTextIsFifo, 2, "in.txt: is a FIFO"},
      {kFormatIsFifo, 4, "$FORMAT$.QX: is a FIFO"},
      {kOutputIsSymlink, 3, "is a symbolic link; it is not replaced"},
      {kOutputIsFifo, 3, "is a FIFO, not a regular file; it is not replaced"},
      {kOutputIsDevice, 3, "is a device, not a regular file; it is not replaced"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    WriteText(dir.File("secret"), "secret");
    if (c.what == kFormatIsFifo) {
      ASSERT_EQ(::mkfifo(dir.File("$FORMAT$.QX").c_str(), 0600), 0);
    } else {
      WriteText(dir.File("$FORMAT$.QX"), "\r\n");
    }
    if (c.what == kTextIsFifo) {
      ASSERT_EQ(::mkfifo(dir.File("in.txt").c_str(), 0600), 0);
    } else {
      WriteText(dir.File("in.txt"), "1 2\n");
    }
    std::string out = dir.File("OUT.DAT");
    if (c.what == kOutputIsSymlink) std::filesystem::create_symlink(dir.File("secret"), out);
    if (c.what == kOutputIsFifo) {
      ASSERT_EQ(::mkfifo(out.c_str(), 0600), 0);
    }
    // /dev/null is a character device, used here as an output path that must not be replaced.
    if (c.what == kOutputIsDevice) out = "/dev/null";
    const Outcome o = RunConverter(dir, {dir.File("in.txt"), out});
    EXPECT_EQ(o.code, c.code) << c.what << " " << o.stderr_text;
    EXPECT_NE(o.stderr_text.find(c.stderr_has), std::string::npos) << o.stderr_text;
    EXPECT_EQ(ReadText(dir.File("secret")), "secret");
    // The symlink must still be a link afterwards, and no other output path may have become one.
    EXPECT_EQ(std::filesystem::is_symlink(out), c.what == kOutputIsSymlink);
  }
}

// Values with about 20 significant digits, a subnormal near 1e-4000 and a value near the top of
// the range must come back bit for bit. The data file therefore keeps the full extended value, not
// a rounded double.
TEST(ConvertRunTest, NumbersKeepAll80Bits) {
  TempDir dir;
  WriteText(dir.File("$FORMAT$.QX"), "\r\n");
  WriteText(dir.File("in.txt"), "0.1 1.2345678901234567891\n-3.3e-4000 1.18973149535723176502e+4932\n");
  ASSERT_EQ(RunConverter(dir, {dir.File("in.txt"), dir.File("out.dat")}).code, 0);
  const std::vector<DataPair> pairs = ReadPairs(dir.File("out.dat"));
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_TRUE(SameBits(pairs[0].x, 0.1L));
  EXPECT_TRUE(SameBits(pairs[0].y, 1.2345678901234567891L));
  EXPECT_TRUE(SameBits(pairs[1].x, -3.3e-4000L));
  EXPECT_TRUE(SameBits(pairs[1].y, 1.18973149535723176502e+4932L));
}

// A failed run leaves an existing data file byte for byte as it was, with no temporary beside it.
// A later good run to the same name still replaces the file.
TEST(ConvertRunTest, AFailedConversionLeavesTheOldDataFileAlone) {
  TempDir dir;
  WriteText(dir.File("$FORMAT$.QX"), "\r\n");
  WriteText(dir.File("in.txt"), "1 2\n3 oops\n");
  WriteText(dir.File("out.dat"), "old data");
  EXPECT_EQ(RunConverter(dir, {dir.File("in.txt"), dir.File("out.dat")}).code, 5);
  EXPECT_EQ(ReadText(dir.File("out.dat")), "old data");
  EXPECT_EQ(FileNames(dir), (std::vector<std::string>{"$FORMAT$.QX", "in.txt", "out.dat", "stderr.txt"}));

  WriteText(dir.File("in.txt"), "1 2\n");
  EXPECT_EQ(RunConverter(dir, {dir.File("in.txt"), dir.File("out.dat")}).code, 0);
  EXPECT_EQ(ReadPairs(dir.File("out.dat")).size(), 1u);
}

// A wrong argument count gives 1, a text file that cannot be read gives 2, and an output that
// cannot be written gives 3. An output that names the text file itself through "./" also gives 3.
// After all cases the text file is unchanged and none of the attempted outputs exists.
TEST(ConvertRunTest, FilesThatCannotBeUsed) {
  TempDir dir;
  WriteText(dir.File("$FORMAT$.QX"), "\r\n");
  WriteText(dir.File("in.txt"), "1 2\n");
  std::filesystem::create_directory(dir.File("folder"));
  struct FileCase {
    const char* name;
    std::vector<std::string> args;
    int code;
    const char* stderr_has;
  };
  const FileCase cases[] = {
      {"no_arguments", {}, 1, "usage"},
      {"three_arguments", {dir.File("in.txt"), dir.File("a.dat"), "x"}, 1, "usage"},
      {"missing_text", {dir.File("none.txt"), dir.File("a.dat")}, 2, "none.txt"},
      {"text_is_directory", {dir.File("folder"), dir.File("a.dat")}, 2, "directory"},
      {"output_in_missing_dir", {dir.File("in.txt"), dir.File("nodir/a.dat")}, 3, "nodir/a.dat"},
      {"output_is_the_text", {dir.File("in.txt"), dir.File("./in.txt")}, 3, "text file itself"},
      {"output_is_a_directory", {dir.File("in.txt"), dir.File("folder")}, 3, "folder"},
  };
  for (const FileCase& c : cases) {
    const Outcome out = RunConverter(dir, c.args);
    EXPECT_EQ(out.code, c.code) << c.name << ": " << out.stderr_text;
    EXPECT_NE(out.stderr_text.find(c.stderr_has), std::string::npos) << c.name << ": " << out.stderr_text;
  }
  EXPECT_EQ(ReadText(dir.File("in.txt")), "1 2\n");
  EXPECT_EQ(FileNames(dir), (std::vector<std::string>{"$FORMAT$.QX", "folder", "in.txt", "stderr.txt"}));
}

// A directory where the format file belongs counts as a format problem (code 4), not as an input
// or output problem.
TEST(ConvertRunTest, AFormatFileThatIsADirectoryIsAFormatError) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("$FORMAT$.QX"));
  WriteText(dir.File("in.txt"), "1 2\n");
  const Outcome out = RunConverter(dir, {dir.File("in.txt"), dir.File("a.dat")});
  EXPECT_EQ(out.code, 4) << out.stderr_text;
  EXPECT_FALSE(std::filesystem::exists(dir.File("a.dat")));
}

// The runs are unprivileged because permission bits do not stop a privileged process. The
// directory is opened to all so that the unprivileged converter can still create a.dat.
TEST(ConvertRunTest, PermissionsDenied) {
  TempDir dir;
  ::chmod(dir.path().c_str(), 0777);  // the unprivileged converter writes here
  WriteText(dir.File("$FORMAT$.QX"), "\r\n");
  WriteText(dir.File("in.txt"), "1 2\n");
  std::filesystem::create_directory(dir.File("locked"));
  ::chmod(dir.File("locked").c_str(), 0555);
  // Each run is unprivileged; the files it must not reach are closed to it
  // beforehand (it could not change their modes itself).
  const auto exit_code = [&](const std::string& out) {
    return qx::testing::RunUnprivileged([&] { return RunConverter(dir, {dir.File("in.txt"), out}).code; });
  };
  // The read-only "locked" directory refuses the new file, so the run gives code 3.
  EXPECT_EQ(exit_code(dir.File("locked/a.dat")), 3);
  ::chmod(dir.File("in.txt").c_str(), 0);
  // The text file cannot be read, so the run gives code 2.
  EXPECT_EQ(exit_code(dir.File("a.dat")), 2);
  ::chmod(dir.File("$FORMAT$.QX").c_str(), 0);
  // Both files are now unreadable and the code is 4, so the format file is judged before the text
  // file.
  EXPECT_EQ(exit_code(dir.File("a.dat")), 4);
  ::chmod(dir.File("locked").c_str(), 0755);
}

TEST(ConvertRunTest, DataFilesGetTheUsualPermissions) {
  TempDir dir;
  WriteText(dir.File("$FORMAT$.QX"), "");
  WriteText(dir.File("in.txt"), "1 2\n");
  ASSERT_EQ(RunConverter(dir, {dir.File("in.txt"), dir.File("a.dat")}).code, 0);
  struct stat st {};
  ASSERT_EQ(::stat(dir.File("a.dat").c_str(), &st), 0);
  // umask can only be read by setting it, so it is set to 0 and put straight back.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // The data file gets mode 0666 filtered through the current umask, the same as a file created by
  // an ordinary open.
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

}  // namespace
