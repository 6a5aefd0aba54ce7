// The screen over a back end: modes, the keyboard buffer, line input, and
// the headless back end with its scripts and pictures.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gfx/backend.h"
#include "gfx/headless_backend.h"
#include "gfx/key_names.h"
#include "gfx/png_io.h"
#include "gfx/screen.h"
#include "gfx/test_fonts.h"
#include "gfx/text_render.h"

namespace gfx {
namespace {

// The no-op deleter lets the Screen share the fonts held by InstalledFonts without ever freeing
// them.
std::shared_ptr<const Fonts> SharedFonts() {
  return std::shared_ptr<const Fonts>(&testing::InstalledFonts(), [](const Fonts*) {});
}

// The second argument labels error positions, as the script path does in FromFiles' messages;
// tests pass only valid scripts here.
std::vector<KeyCode> Keys(const char* script) { return ParseKeyScript(script, "test").value(); }

class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/gfx_screen_test_XXXXXX";
    // mkdtemp replaces XXXXXX in place; path_ copies the result before pattern goes out of scope,
    // and the destructor removes the whole tree.
    path_ = mkdtemp(pattern);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Screen, StartsInTextModeAndSwitchesModesWithClearedScreens) {
  Screen s(std::make_unique<HeadlessBackend>(Keys(""), ""), SharedFonts());
  EXPECT_FALSE(s.InGraphMode());
  s.Text().Write("left over");
  s.SetGraphMode();
  EXPECT_TRUE(s.InGraphMode());
  s.Graphics().SetColor(4);
  s.Graphics().Line(0, 0, 10, 0);
  // A second SetGraphMode clears the line drawn in colour 4 and resets the colour to 15.
  s.SetGraphMode();
  EXPECT_EQ(s.Graphics().GetPixel(5, 0), 0);
  EXPECT_EQ(s.Graphics().GetColor(), 15);
  s.RestoreCrtMode();
  // The text written before graphics mode is gone, and the text frame is 400 lines high.
  EXPECT_EQ(s.Text().RowText(1), std::string(80, ' '));
  EXPECT_EQ(s.Frame().Height(), 400);
}

TEST(HeadlessScreen, GivesScriptKeysOnlyWhenTheProgramWaits) {
  Screen s(std::make_unique<HeadlessBackend>(Keys("F2 z"), ""), SharedFonts());
  // The headless back end hands out a script key only when the program waits for one.
  EXPECT_FALSE(s.KeyPressed());  // a drawing loop's poll is never cut short
  s.WaitForKey();
  EXPECT_TRUE(s.KeyPressed());
  EXPECT_EQ(s.ReadKeyCode(), keys::F2);
  s.WaitForKey();
  // The wait makes 'z' pending; FlushKeyboard throws it away.
  s.FlushKeyboard();  // the waited-for key is discarded
  EXPECT_FALSE(s.KeyPressed());
}

TEST(HeadlessScreen, AfterTheScriptEscAndEnterAlternate) {
  Screen s(std::make_unique<HeadlessBackend>(Keys("z"), ""), SharedFonts());
  EXPECT_EQ(s.ReadKeyCode(), CharKey('z'));
  // Once the script runs out, reads alternate Esc, Enter, Esc, …, so a program that keeps reading
  // still gets keys.
  EXPECT_EQ(s.ReadKeyCode(), keys::Esc);
  EXPECT_EQ(s.ReadKeyCode(), keys::Enter);
  EXPECT_EQ(s.ReadKeyCode(), keys::Esc);
}

TEST(HeadlessScreen, StopsAProgramThatKeepsWaitingAfterTheScript) {
  // The third argument 2 allows two keys past the script: 'z', then Esc and Enter, and the fourth
  // read throws.
  Screen s(std::make_unique<HeadlessBackend>(Keys("z"), "", 2), SharedFonts());
  for (int i = 0; i < 3; ++i) s.ReadKeyCode();  // the script's key, then Esc and Enter
  EXPECT_THROW(s.ReadKeyCode(), KeyScriptEnded);
}

TEST(HeadlessScreen, WritesTheScreenInUseAtEveryWait) {
  TempDir dir;
  const std::string script = dir.path() + "/keys";
  // The text after // is a comment the script parser skips; each wait adds a numbered PNG of the
  // screen then in use and a line in frames.txt naming the key.
  std::ofstream(script) << "F2 // first\nA-F1\n";
  Screen s(HeadlessBackend::FromFiles(script, dir.path() + "/frames").value(), SharedFonts());
  s.SetGraphMode();
  s.Graphics().SetColor(14);
  s.Graphics().Circle(320, 240, 50);
  EXPECT_EQ(s.ReadKeyCode(), keys::F2);
  s.RestoreCrtMode();
  s.Text().TextBackground(1);
  s.Text().ClrScr();
  s.Text().Write("text page");
  EXPECT_EQ(s.ReadKeyCode(), keys::AltF1);

  const Surface graphics = ReadPng(dir.path() + "/frames/frame-0001.png");
  EXPECT_EQ(graphics, s.Graphics().Pixels());
  const Surface text = ReadPng(dir.path() + "/frames/frame-0002.png");
  EXPECT_EQ(text, RenderTextScreen(s.Text(), testing::InstalledFonts().console));
  EXPECT_EQ(ReadFile(dir.path() + "/frames/frames.txt"), "frame-0001.png F2\nframe-0002.png A-F1\n");
}

TEST(HeadlessBackendFiles, ReportsUnreadableAndBadScripts) {
  TempDir dir;
  EXPECT_EQ(HeadlessBackend::FromFiles(dir.path() + "/missing", "").error(),
            "cannot read the key script " + dir.path() + "/missing");
  const std::string script = dir.path() + "/bad";
  std::ofstream(script) << "F2 Fxx\n";
  EXPECT_EQ(HeadlessBackend::FromFiles(script, "").error(), script + ":1:4: unknown key name 'Fxx'");
}

TEST(OpenBackend, AKeyScriptChoosesTheHeadlessBackEnd) {
  TempDir dir;
  const std::string script = dir.path() + "/keys";
  std::ofstream(script) << "Esc";
  DisplaySettings display;
  display.headless_script = script;
  display.headless_out = dir.path() + "/out";
  base::Result<std::unique_ptr<Backend>> b = OpenBackend("test", display);
  ASSERT_TRUE(b) << b.error();
  std::vector<KeyCode> keys;
  (*b)->Wait(Surface(8, 8), keys);
  EXPECT_EQ(keys, std::vector<KeyCode>{keys::Esc});
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/out/frame-0001.png"));

  display.headless_script = dir.path() + "/none";
  const base::Result<std::unique_ptr<Backend>> missing = OpenBackend("test", display);
  EXPECT_FALSE(missing);
  // The message is prefixed with the variable's name, since the path came from QX515_HEADLESS.
  EXPECT_EQ(missing.error(), "QX515_HEADLESS: cannot read the key script " + dir.path() + "/none");
}

TEST(OpenBackend, WithoutADisplayFailsWithAMessageToShow) {
  const base::Result<std::unique_ptr<Backend>> b = OpenBackend("test", DisplaySettings{});
  EXPECT_FALSE(b);
  EXPECT_EQ(b.error(),
            "no display for the graphics window (DISPLAY is not set); set QX515_HEADLESS=<key script> to run "
            "without one");
}

TEST(ReadLine, EchoesAndEditsTheLine) {
  Screen s(std::make_unique<HeadlessBackend>(Keys("a b BS c Esc \"1.5\" Del e F1 Left 3 Enter"), ""),
           SharedFonts());
  s.RestoreCrtMode();
  s.Text().GotoXY(5, 2);
  // Reading starts at column 5, so the echoed text sits at index 4 of the row; Enter moves the
  // cursor to column 1 of the next row.
  EXPECT_EQ(s.ReadLine(255), "1.e3");
  EXPECT_EQ(s.Text().RowText(2).substr(0, 12), "    1.e3    ");
  EXPECT_EQ(s.Text().WhereY(), 3);
  EXPECT_EQ(s.Text().WhereX(), 1);
}

TEST(ReadLine, TakesNoMoreThanTheLimit) {
  Screen s(std::make_unique<HeadlessBackend>(Keys("\"abcdef\" Enter"), ""), SharedFonts());
  // Keys typed past the limit of 4 are dropped, so "ef" never arrives.
  EXPECT_EQ(s.ReadLine(4), "abcd");
}

// A back end that delivers many keys at once.
class BurstBackend : public Backend {
 public:
  void Show(const Surface&) override {}
  void Poll(std::vector<KeyCode>&) override {}
  void Wait(const Surface&, std::vector<KeyCode>& keys) override {
    // One Wait delivers 100 keys whose codes are 0..99, more than the type-ahead holds.
    for (int i = 0; i < 100; ++i) keys.push_back(static_cast<KeyCode>(i));
  }
};

// A window whose keys arrive in real time: `polls` empty polls, then a key.
class LateKeyBackend : public Backend {
 public:
  explicit LateKeyBackend(int polls) : polls_(polls) {}
  void Show(const Surface&) override {}
  void Poll(std::vector<KeyCode>& keys) override {
    // Post-decrement: Esc arrives on call polls + 1; starting at -1 the count only goes down, so
    // it never reaches 0 and no key comes.
    if (polls_-- == 0) keys.push_back(keys::Esc);
  }
  void Wait(const Surface&, std::vector<KeyCode>& keys) override { keys.push_back(keys::Enter); }

 private:
  int polls_;
};

TEST(Screen, WaitForKeyForEndsOnAKeyAnotherSignOrTheTimeLimit) {
  using std::chrono::milliseconds;
  Screen key(std::make_unique<LateKeyBackend>(2), SharedFonts());
  // LateKeyBackend(2) yields Esc on its third poll, well inside the limit.
  EXPECT_TRUE(key.WaitForKeyFor(milliseconds(5000), {}));
  EXPECT_EQ(key.ReadKeyCode(), keys::Esc);

  Screen elsewhere(std::make_unique<LateKeyBackend>(-1), SharedFonts());
  int asked = 0;
  // The callback's true on its third call ends the wait with false, before the 5 s limit.
  EXPECT_FALSE(elsewhere.WaitForKeyFor(milliseconds(5000), [&] { return ++asked == 3; }));
  EXPECT_EQ(asked, 3);

  Screen timeout(std::make_unique<LateKeyBackend>(-1), SharedFonts());
  EXPECT_FALSE(timeout.WaitForKeyFor(milliseconds(100), {}));

  // Scripted keys come only when the program waits: the limit does not apply.
  HeadlessBackend* scripted = nullptr;
  auto backend = std::make_unique<HeadlessBackend>(std::vector<KeyCode>{keys::F2}, "");
  scripted = backend.get();
  Screen script(std::move(backend), SharedFonts());
  EXPECT_TRUE(scripted->Scripted());
  // Even a 1 ms limit and a callback that asks to stop at once do not stop the wait: the script's
  // F2 is handed over.
  EXPECT_TRUE(script.WaitForKeyFor(milliseconds(1), [] { return true; }));
  EXPECT_EQ(script.ReadKeyCode(), keys::F2);
}

TEST(Screen, TypeAheadKeepsTheFirstKeysWhenFull) {
  Screen s(std::make_unique<BurstBackend>(), SharedFonts());
  s.WaitForKey();
  // The buffer keeps the first kTypeAhead codes in order and drops the rest of the 100.
  for (std::size_t i = 0; i < Screen::kTypeAhead; ++i) ASSERT_EQ(s.ReadKeyCode(), i);
  EXPECT_FALSE(s.KeyPressed());
}

}  // namespace
}  // namespace gfx
