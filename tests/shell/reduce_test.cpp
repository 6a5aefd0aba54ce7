// Reduce: every pair multiplied through the work file; every refusal and
// every failed write leaves the data file exactly as it was.
#include "shell/reduce.h"

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

#include "fit/fit_results.h"
#include "shell/commands.h"
#include "shell/work_file.h"
#include "shell_fixture.h"

namespace shell {
namespace {

using qx::testing::ReadText;
using qx::testing::SameBits;
using qx::testing::WriteDataFile;
using testing::LinePairs;
using testing::ReadPairs;
using testing::ShellFixture;
namespace key = tui::key;

// Pairs whose products round: thirds and large and small magnitudes.
std::vector<qx::DataPair> OddPairs(int n) {
  std::vector<qx::DataPair> pairs;
  // x = i/3 and y = -1e300·i, so multiplying by most constants rounds.
  for (int i = 1; i <= n; ++i) pairs.push_back({i / 3.0L, -1e300L * i});
  return pairs;
}

TEST(WriteScaledWorkFile, EveryBlockSizeGivesTheSameProducts) {
  qx::testing::TempDir dir;
  const auto old = std::filesystem::current_path();
  // The work file is made in the current directory, so the test moves into a temporary one.
  std::filesystem::current_path(dir.path());
  const long double kx = 2.54e-2L, ky = -1.0L / 7.0L;
  for (int n : {1, 4, 7}) {
    const std::string data = WriteDataFile(dir.File("A.DAT"), OddPairs(n));
    // 4 pairs in blocks of 4 end with an empty read; 0 and 10000 are clamped.
    for (int block : {0, 1, 3, 4, 5, 3250, 10000}) {
      WorkFile work;
      // kx = 0.0254 and ky = -1/7 make every product round. Equal bits show that the block size
      // changes only how the reading is split, never the products.
      const ScaledCopy copy = WriteScaledWorkFile(data, kx, ky, block, work);
      ASSERT_EQ(copy.status, ScaledCopy::Status::kDone) << copy.reason;
      const auto pairs = ReadPairs(work.path());
      ASSERT_EQ(pairs.size(), static_cast<std::size_t>(n)) << block;
      const auto source = OddPairs(n);
      for (int i = 0; i < n; ++i) {
        EXPECT_TRUE(SameBits(pairs[i].x, source[i].x * kx)) << n << " " << block << " " << i;
        EXPECT_TRUE(SameBits(pairs[i].y, source[i].y * ky)) << n << " " << block << " " << i;
      }
    }
  }
  std::filesystem::current_path(old);
}

TEST(WriteScaledWorkFile, AnUnreadableFileLeavesNoWorkFile) {
  qx::testing::TempDir dir;
  const auto old = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  {
    WorkFile work;
    // The file to read does not exist, so the result is kCannotRead.
    const ScaledCopy copy = WriteScaledWorkFile(dir.File("none.DAT"), 2, 2, 10, work);
    EXPECT_EQ(copy.status, ScaledCopy::Status::kCannotRead);
  }
  // Once the WorkFile goes out of scope the directory is empty, so nothing was left behind.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  std::filesystem::current_path(old);
}

// A loaded file of line pairs whose fits are marked done.
struct Loaded : ShellFixture {
  std::string path = WriteDataFile(File("A.DAT"), LinePairs(4));
  // A snapshot of the bytes, used to prove that refused or failed reductions change nothing.
  std::string before = ReadText(path);
  Loaded() {
    Load(path);
    Expect([this] { state.session.FitsDone = true; });
  }
  // Queues Reduce, OK to the warning, and the two constants with OK.
  void Reduce(const std::string& kx, const std::string& ky) {
    Command(kCmdReduce);
    Expect([this] { EXPECT_EQ(MessageText(), "This will directly modify the data file, continue?"); });
    Key(key::Enter);
    Expect([this] { EXPECT_TRUE(Shows("Multiply Constants:")); });
    Type(kx);
    Key(key::Enter);
    Type(ky);
    // Two Enters move from y to OK and press it.
    Key(key::Enter, 2);
  }
  // Checks the file's bytes, FitsDone, the absence of a work file and that the same file is still
  // loaded.
  void ExpectUnchanged() {
    EXPECT_EQ(ReadText(path), before);
    EXPECT_TRUE(state.session.FitsDone);
    EXPECT_FALSE(std::filesystem::exists(File(kWorkFileName)));
    EXPECT_EQ(state.DataFileName, path);
  }
};

TEST(Reduce, MultipliesEveryPair) {
  const struct {
    const char* kx;
    const char* ky;
    long double x, y;
  } cases[] = {
      {"1000", "1", 1000, 1},
      {"-1", "1", -1, 1},
      {".5", "2", 0.5L, 2},
      {"1e-3", "-2.5E+2", 1e-3L, -2.5e2L},
  };
  for (const auto& c : cases) {
    Loaded f;
    f.Reduce(c.kx, c.ky);
    f.Run();
    const auto pairs = ReadPairs(f.path);
    const auto source = LinePairs(4);
    ASSERT_EQ(pairs.size(), source.size()) << c.kx;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      EXPECT_TRUE(SameBits(pairs[i].x, source[i].x * c.x)) << c.kx << " " << i;
      EXPECT_TRUE(SameBits(pairs[i].y, source[i].y * c.y)) << c.ky << " " << i;
    }
    EXPECT_FALSE(f.state.session.FitsDone);
    EXPECT_FALSE(std::filesystem::exists(f.File(kWorkFileName)));
    // The reopened stream counts the same four pairs.
    EXPECT_EQ(f.state.stream->pair_count(), 4);
  }
}

TEST(Reduce, TheDataWindowShowsTheNewValuesAndTheFitCommandsAreDimmed) {
  Loaded f;
  f.Reduce("1000", "1");
  f.Expect([&] {
    EXPECT_TRUE(f.Shows(" 1.00000000000000000E+0003"));
    // With FitsDone cleared, View Fits is disabled.
    EXPECT_FALSE(f.app->command_enabled(kCmdViewFits));
  });
  f.Run();
}

TEST(Reduce, RefusedConstantsChangeNothing) {
  const struct {
    const char* kx;
    const char* ky;
    const char* message;
  } cases[] = {
      {"0", "1", "Multiply by Zero"},
      {"1", "-0", "Multiply by Zero"},
      {"2,5", "1", "Invalid Constant"},
      {"", "1", "Invalid Constant"},
      {"1", "x", "Invalid Constant"},
      {"1e5000", "1", "Invalid Constant"},
  };
  for (const auto& c : cases) {
    Loaded f;
    f.Reduce(c.kx, c.ky);
    f.Expect([&] { EXPECT_EQ(f.MessageText(), c.message) << c.kx << " " << c.ky; });
    f.Key(key::Enter);
    f.Run();
    f.ExpectUnchanged();
  }
}

TEST(Reduce, CancelChangesNothing) {
  for (const bool at_warning : {true, false}) {
    Loaded f;
    f.Command(kCmdReduce);
    if (!at_warning) {
      f.Key(key::Enter);
      f.Type("2");
    }
    // Esc either at the warning, or in the constants dialog after typing into it.
    f.Key(key::Esc);
    f.Run();
    f.ExpectUnchanged();
  }
}

TEST(Reduce, OutOfDiskSpaceLeavesTheDataFile) {
  Loaded f;
  // Every file may grow to 40 bytes only: the work copy of 80 stops half way.
  struct FileSizeLimit {
    rlimit old{};
    void (*old_handler)(int);
    FileSizeLimit() : old_handler(std::signal(SIGXFSZ, SIG_IGN)) {
      ::getrlimit(RLIMIT_FSIZE, &old);
      rlimit small = old;
      small.rlim_cur = 40;
      ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
      ::setrlimit(RLIMIT_FSIZE, &old);
      std::signal(SIGXFSZ, old_handler);
    }
  };
  std::optional<FileSizeLimit> limit;
  // The limit is set inside the queued run, just before Reduce, and reset in the next Expect
  // before the checks, so only the reduction's writes are limited. SIGXFSZ is ignored so the write
  // fails instead of the process being killed.
  f.Expect([&] { limit.emplace(); });
  f.Reduce("2", "2");
  f.Expect([&] {
    limit.reset();
    EXPECT_TRUE(f.Says("Out of disk space")) << f.MessageText();
    EXPECT_TRUE(f.Says("The data file was not changed.")) << f.MessageText();
  });
  f.Key(key::Enter);
  f.Run();
  f.ExpectUnchanged();
}

TEST(Reduce, AProductTooLargeIsRefusedNamingThePair) {
  Loaded f;  // x = 1..4: 5e4931 times 3 is beyond the largest extended value
  f.Reduce("5e4931", "1");
  f.Expect([&] {
    // Times 2 gives 1e4932, still below the largest extended value of about 1.19e4932, so pair 3
    // is the first product too large.
    EXPECT_TRUE(f.Says("Pair 3 multiplied by these constants is too large")) << f.MessageText();
    EXPECT_TRUE(f.Says("The data file was not changed.")) << f.MessageText();
  });
  f.Key(key::Enter);
  f.Run();
  f.ExpectUnchanged();
}

TEST(Reduce, AFailedCommitLeavesTheDataFile) {
  Loaded f;
  f.state.services.replace_file = [](const std::string&, const std::string&) -> base::Result<> {
    return base::Error("disk on fire");
  };
  f.Reduce("2", "2");
  f.Expect([&] {
    EXPECT_TRUE(f.Says("disk on fire")) << f.MessageText();
    EXPECT_TRUE(f.Says("The data file was not changed.")) << f.MessageText();
  });
  f.Key(key::Enter);
  // After the failure the window shows the old x = 3 again.
  f.Expect([&] { EXPECT_TRUE(f.Shows(" 3.00000000000000000E+0000")); });
  f.Run();
  f.ExpectUnchanged();
  ASSERT_TRUE(f.state.stream);
  EXPECT_EQ(f.state.stream->pair_count(), 4);
}

TEST(Reduce, DimmedWithoutAFile) {
  ShellFixture f;
  f.Command(kCmdReduce);
  // With no file loaded the command is disabled, so no warning appears.
  f.Expect([&] { EXPECT_EQ(f.MessageText(), ""); });
  f.Run();
}

}  // namespace
}  // namespace shell
