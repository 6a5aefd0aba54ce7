#include "gfx/printer_dump.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>

#include "gfx/byte_golden.h"
#include "gfx/printer_decode.h"
#include "support/temp_files.h"
#include "sys/run_program.h"

namespace {

using gfx::Canvas;
using gfx::testing::Paper;
using Bytes = std::vector<std::uint8_t>;

// Collects what a dump sends; can play a printer that gives up after
// `capacity` bytes, counting what is offered after that.
class MemoryPrinter : public gfx::PrinterChannel {
 public:
  explicit MemoryPrinter(std::size_t capacity = SIZE_MAX) : capacity_(capacity) {}
  void Send(std::span<const std::uint8_t> data) override {
    ++sends_;
    if (Stopped()) {
      offered_after_stop_ += data.size();
      return;
    }
    bytes.insert(bytes.end(), data.begin(), data.end());
  }
  bool Stopped() const override { return bytes.size() >= capacity_; }
  void Flush() override { ++flushes; }

  Bytes bytes;
  int flushes = 0;
  std::size_t offered_after_stop_ = 0;
  int sends_ = 0;

 private:
  std::size_t capacity_;
};

// A keyboard that has `keys` ready, the first after `delay` polls.
struct ScriptedKeys {
  std::deque<gfx::KeyCode> keys;
  int delay = 0;
  int polls = 0;
  gfx::KeyPoll Poll() {
    return {[this] { return ++polls > delay && !keys.empty(); },
            [this] {
              const gfx::KeyCode k = keys.front();
              keys.pop_front();
              return k;
            }};
  }
};

const gfx::KeyPoll kNoKeys{};

// A picture with something in every corner and every colour class: pixels
// at the strip edges, thick and thin lines, circles, dashed lines.
void DrawTestPicture(Canvas& c) {
  c.Reset();
  c.ClearDevice();
  const int mx = c.GetMaxX(), my = c.GetMaxY();
  c.PutPixel(mx, 0, 1);       // top right: the first Epson strip's top pin
  c.PutPixel(mx - 7, 1, 14);  // the same strip's lowest pin
  c.PutPixel(0, my, 15);      // bottom left: the laser page's first dots
  c.PutPixel(0, 0, 8);
  c.SetColor(14);
  c.Line(0, my / 2, mx, my / 3);
  c.SetColor(1);
  c.Circle(mx / 2, my / 2, my / 3);
  c.SetLineStyle(gfx::LineStyle::Dashed, 0, gfx::kThickWidth);
  c.SetColor(10);
  c.Line(mx / 4, 0, mx / 3, my);
  c.SetLineStyle(gfx::LineStyle::Solid, 0, gfx::kNormalWidth);
  c.SetColor(2);
  for (int x = 3; x < mx; x += 37) c.PutPixel(x, (x * 7) % (my + 1), 2);
}

Canvas SmallCanvas(int width, int height) {
  Canvas c(nullptr, width, height);
  DrawTestPicture(c);
  return c;
}

Bytes Epson(const Canvas& c) {
  MemoryPrinter p;
  gfx::EpsonDump(c, p);
  return p.bytes;
}

Bytes LaserJet(const Canvas& c, const gfx::KeyPoll& keys = kNoKeys) {
  MemoryPrinter p;
  gfx::LaserJetDump(c, p, keys);
  return p.bytes;
}

std::string Text(const Bytes& b, std::size_t from, std::size_t n) {
  return std::string(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(from + n));
}

// The screen as the Epson page shows it: its right edge along the top.
void ExpectEpsonPaperIsTheScreen(const Bytes& stream, const Canvas& screen) {
  Paper paper;
  std::string error;
  ASSERT_TRUE(gfx::testing::DecodeEpson(stream, paper, error)) << error;
  const int w = screen.GetMaxX() + 1, h = screen.GetMaxY() + 1;
  int wrong = 0;
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y)
      if (paper.At(y, w - 1 - x) != (screen.Pixels().At(x, y) != 0) && wrong++ < 5)
        ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
  // Nothing beyond the screen's left edge in the last, partial strip.
  for (int row = w; row < paper.Height(); ++row)
    for (int col = 0; col < paper.Width(); ++col) EXPECT_FALSE(paper.At(col, row)) << row;
  EXPECT_EQ(wrong, 0);
}

// The screen as the laser page shows it: column 0 the top row, the
// screen's bottom at the left, each pixel two dots wide.
void ExpectLaserPaperIsTheScreen(const Bytes& stream, const Canvas& screen) {
  Paper paper;
  std::string error;
  ASSERT_TRUE(gfx::testing::DecodePcl(stream, paper, error)) << error;
  const int w = screen.GetMaxX() + 1, h = screen.GetMaxY() + 1;
  const int bottom = 8 * ((screen.GetMaxY() + 4) / 8) + 7;  // the first dot pair's screen row
  EXPECT_EQ(paper.Height() <= w, true);
  int wrong = 0;
  for (int x = 0; x < w; ++x)
    for (int row = 0; row <= bottom; ++row) {
      const bool lit = screen.Pixels().At(x, row) != 0 && row < h;
      const int dot = 2 * (bottom - row);
      if ((paper.At(dot, x) != lit || paper.At(dot + 1, x) != lit) && wrong++ < 5)
        ADD_FAILURE() << "pixel (" << x << ", " << row << ")";
    }
  EXPECT_EQ(wrong, 0);
}

TEST(EpsonDumpTest, FullScreenStreamLayout) {
  Canvas screen(nullptr);
  DrawTestPicture(screen);
  const Bytes s = Epson(screen);
  const std::size_t line = 5 + 480 + 2;
  ASSERT_EQ(s.size(), 3 + 80 * line);
  EXPECT_EQ(Text(s, 0, 3), "\x1B\x33\x18");
  for (int i = 0; i < 80; ++i) {
    const std::size_t at = 3 + static_cast<std::size_t>(i) * line;
    EXPECT_EQ(Text(s, at, 5), std::string("\x1B\x2A\x00\xE0\x01", 5)) << i;
    EXPECT_EQ(Text(s, at + 485, 2), "\r\n") << i;
  }
  // The first line is the strip of columns 632..639: (639, 0) is its top
  // pin, (632, 1) its lowest.
  EXPECT_EQ(s[3 + 5], 0x80);
  EXPECT_EQ(s[3 + 5 + 1], 0x01);
  EXPECT_BYTES_GOLDEN(s, "epson_640x480");
  ExpectEpsonPaperIsTheScreen(s, screen);
}

TEST(EpsonDumpTest, SmallScreens) {
  struct Case {
    int w, h;
    const char* golden;
  };
  // 10 columns: the last strip starts at -6 and has two real columns; 300
  // rows take a high byte of the height.
  const Case cases[] = {{10, 5, "epson_10x5"}, {16, 3, "epson_16x3"}, {1, 300, "epson_1x300"}};
  for (const Case& c : cases) {
    const Canvas screen = SmallCanvas(c.w, c.h);
    const Bytes s = Epson(screen);
    const int strips = (c.w + 7) / 8;
    EXPECT_EQ(s.size(), 3u + static_cast<std::size_t>(strips) * (5 + c.h + 2)) << c.golden;
    EXPECT_EQ(s[6], c.h % 256);
    EXPECT_EQ(s[7], c.h / 256);
    EXPECT_BYTES_GOLDEN(s, c.golden);
    ExpectEpsonPaperIsTheScreen(s, screen);
  }
}

TEST(EpsonDumpTest, EveryColourButZeroIsADot) {
  Canvas screen(nullptr, 8, 16);
  for (int colour = 0; colour < 16; ++colour) screen.PutPixel(3, colour, colour);
  const Bytes s = Epson(screen);
  for (int y = 0; y < 16; ++y) EXPECT_EQ(s[3 + 5 + y], y == 0 ? 0 : 0x08) << y;
}

TEST(EpsonDumpTest, AFailingPrinterStopsTheDumpSilently) {
  const Canvas screen = SmallCanvas(640, 480);
  MemoryPrinter printer(1000);
  gfx::EpsonDump(screen, printer);
  const Bytes full = Epson(screen);
  EXPECT_EQ(printer.bytes, Bytes(full.begin(), full.begin() + 3 + 3 * 487));
  EXPECT_EQ(printer.offered_after_stop_, 0u);
  EXPECT_EQ(printer.flushes, 1);
}

TEST(LaserJetDumpTest, FullScreenStreamLayout) {
  Canvas screen(nullptr);
  DrawTestPicture(screen);
  const Bytes s = LaserJet(screen);
  const std::string group_head = "\x1B*r0A\x1B*b122W";
  const std::string group_tail = "\x1B*rB\x1B*p+2Y";
  const std::size_t group = group_head.size() + 122 + group_tail.size();
  ASSERT_EQ(s.size(), 7 + 640 * group + 1);
  EXPECT_EQ(Text(s, 0, 7), std::string("\x1B\x2A\x74\x31\x35\x30\x52"));
  for (int x = 0; x < 640; ++x) {
    const std::size_t at = 7 + static_cast<std::size_t>(x) * group;
    EXPECT_EQ(Text(s, at, group_head.size()), group_head) << x;
    EXPECT_EQ(Text(s, at + group_head.size() + 122, group_tail.size()), group_tail) << x;
  }
  EXPECT_EQ(s.back(), 0x0C);
  // Rows 480..487 are below the screen: the first two bytes are blank;
  // (0, 479) is the top two bits of column 0's third byte.
  const std::size_t first_data = 7 + group_head.size();
  EXPECT_EQ(s[first_data], 0);
  EXPECT_EQ(s[first_data + 1], 0);
  EXPECT_EQ(s[first_data + 2] & 0xC0, 0xC0);
  EXPECT_BYTES_GOLDEN(s, "laserjet_640x480");
  ExpectLaserPaperIsTheScreen(s, screen);
}

TEST(LaserJetDumpTest, SmallScreens) {
  struct Case {
    int w, h;
    int row_bytes;  // 2 * (round(GetMaxY / 8) + 1)
    const char* golden;
  };
  const Case cases[] = {
      {10, 5, 4, "laserjet_10x5"},     // GetMaxY 4: 0.5 rounds up
      {3, 4, 2, "laserjet_3x4"},       // GetMaxY 3: 0.375 rounds down
      {2, 17, 6, "laserjet_2x17"},
  };
  for (const Case& c : cases) {
    const Canvas screen = SmallCanvas(c.w, c.h);
    const Bytes s = LaserJet(screen);
    const std::string head = "\x1B*r0A\x1B*b" + std::to_string(c.row_bytes) + "W";
    EXPECT_EQ(Text(s, 7, head.size()), head) << c.golden;
    EXPECT_EQ(s.size(), 7 + static_cast<std::size_t>(c.w) * (head.size() + c.row_bytes + 10) + 1) << c.golden;
    EXPECT_BYTES_GOLDEN(s, c.golden);
    ExpectLaserPaperIsTheScreen(s, screen);
  }
}

TEST(LaserJetDumpTest, EscStopsBetweenGroupsAndThePageIsStillEjected) {
  const Canvas screen = SmallCanvas(640, 480);
  const Bytes full = LaserJet(screen);
  const std::size_t group = 12 + 122 + 10;
  struct Case {
    std::deque<gfx::KeyCode> keys;
    int delay;       // polls before the first key is there
    int columns;     // whole columns sent before the stop
    bool completed;
  };
  const Case cases[] = {
      {{gfx::keys::Esc}, 0, 0, false},                       // at the first group
      {{gfx::keys::Esc}, 61 * 3 + 5, 3, false},              // inside column 3
      {{gfx::CharKey('a'), gfx::CharKey('x')}, 100, 640, true},  // other keys are dropped
      {{gfx::CharKey('a'), gfx::keys::Esc}, 61, 1, false},   // the second key stops it
  };
  for (const Case& c : cases) {
    ScriptedKeys keys{c.keys, c.delay};
    MemoryPrinter printer;
    EXPECT_EQ(gfx::LaserJetDump(screen, printer, keys.Poll()), c.completed);
    Bytes expected(full.begin(), full.begin() + static_cast<long>(7 + c.columns * group));
    expected.push_back(0x0C);  // the page is ejected either way
    EXPECT_EQ(printer.bytes, expected) << c.columns;
    EXPECT_TRUE(keys.keys.empty());
  }
  ScriptedKeys none;
  MemoryPrinter printer;
  gfx::LaserJetDump(screen, printer, none.Poll());
  EXPECT_EQ(none.polls, 640 * 61);
}

TEST(LaserJetDumpTest, Resolution) {
  EXPECT_EQ(gfx::LaserJetResolution(Canvas::kDriverName, Canvas::kGraphMode), 150);
  EXPECT_EQ(gfx::LaserJetResolution("HERC", 0), 150);
  EXPECT_EQ(gfx::LaserJetResolution("EGAVGA", 1), 100);
  EXPECT_EQ(gfx::LaserJetResolution("IBM8514", 2), 100);
  EXPECT_EQ(gfx::PclResolutionCommand(150), "\x1B*t150R");
  EXPECT_EQ(gfx::PclResolutionCommand(100), "\x1B*t100R");
  EXPECT_EQ(gfx::PclResolutionCommand(75), "\x1B*t75R");
  EXPECT_EQ(gfx::PclResolutionCommand(300), "\x1B*t300R");
  EXPECT_EQ(gfx::PclResolutionCommand(200), "");
}

TEST(PrinterDumpTest, TheViewportNeitherShiftsThePictureNorChanges) {
  Canvas screen(nullptr);
  DrawTestPicture(screen);
  const Bytes epson = Epson(screen), laser = LaserJet(screen);
  screen.SetViewPort(259, 469, 390, 479, true);  // the hotkey hint's area
  EXPECT_EQ(Epson(screen), epson);
  EXPECT_EQ(LaserJet(screen), laser);
  const gfx::ViewPort v = screen.GetViewSettings();
  EXPECT_EQ(v.x1, 259);
  EXPECT_EQ(v.y2, 479);
}

class PrintScreenTest : public ::testing::Test {
 protected:
  qx::testing::TempDir dir_;
  Canvas screen_{nullptr};
  void SetUp() override { DrawTestPicture(screen_); }
};

TEST_F(PrintScreenTest, BytesReachTheConfiguredPort) {
  gfx::PrinterPorts ports;
  ports.named[0] = dir_.File("lpt1.prn");
  ports.named[2] = dir_.File("lpt3.prn");
  EXPECT_EQ(gfx::PrintScreen(screen_, {true, 1}, ports, kNoKeys), "");
  EXPECT_EQ(gfx::PrintScreen(screen_, {false, 3}, ports, kNoKeys), "");
  const std::string epson = qx::testing::ReadText(dir_.File("lpt1.prn"));
  const std::string laser = qx::testing::ReadText(dir_.File("lpt3.prn"));
  EXPECT_EQ(Bytes(epson.begin(), epson.end()), Epson(screen_));
  EXPECT_EQ(Bytes(laser.begin(), laser.end()), LaserJet(screen_));
}

TEST_F(PrintScreenTest, AFailingEpsonPrinterStopsSilentlyAndReportsToTheCaller) {
  gfx::PrinterPorts ports;
  ports.named[1] = "/dev/full";
  ports.named[3] = dir_.File("missing/lpt4.prn");
  EXPECT_NE(gfx::PrintScreen(screen_, {true, 2}, ports, kNoKeys).find("/dev/full"), std::string::npos);
  EXPECT_NE(gfx::PrintScreen(screen_, {true, 4}, ports, kNoKeys).find("lpt4.prn"), std::string::npos);
  EXPECT_NE(gfx::PrintScreen(screen_, {true, 0}, ports, kNoKeys), "");  // no port
  // The laser path never reports anything.
  EXPECT_EQ(gfx::PrintScreen(screen_, {false, 2}, ports, kNoKeys), "");
  EXPECT_EQ(gfx::PrintScreen(screen_, {false, 0}, ports, kNoKeys), "");
}

// netpbm's encoders, when installed, check the decoders against streams
// this project did not write. Their pictures are the paper, so the
// comparison is dot for dot.
std::string WritePbm(const std::string& path, int w, int h) {
  std::ofstream out(path);
  out << "P1\n" << w << " " << h << "\n";
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) out << (((x * 3 + y * 5) % 7 == 0 || x == y) ? "1 " : "0 ");
    out << "\n";
  }
  return path;
}

void CrossCheck(const std::string& tool, const std::vector<std::string>& args, bool epson) {
  const std::string program = "/usr/bin/" + tool;
  if (::access(program.c_str(), X_OK) != 0) GTEST_SKIP() << tool << " is not installed";
  qx::testing::TempDir dir;
  const int w = 37, h = 21;
  const std::string out = dir.File("out.prn");
  std::vector<std::string> cmd = {"-c", "o=$1; shift; exec \"$@\" > \"$o\"", "sh", out, program};
  cmd.insert(cmd.end(), args.begin(), args.end());
  cmd.push_back(WritePbm(dir.File("in.pbm"), w, h));
  const sys::RunResult r = sys::RunProgram("/bin/sh", cmd);
  ASSERT_TRUE(r.Started()) << r.error;
  ASSERT_EQ(r.code, 0);
  const std::string text = qx::testing::ReadText(out);
  Paper paper;
  std::string error;
  const Bytes stream(text.begin(), text.end());
  ASSERT_TRUE(epson ? gfx::testing::DecodeEpson(stream, paper, error) : gfx::testing::DecodePcl(stream, paper, error))
      << error;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      EXPECT_EQ(paper.At(x, y), ((x * 3 + y * 5) % 7 == 0 || x == y)) << x << "," << y;
}

TEST(PrinterDecodeCrossCheck, PbmToEpson) { CrossCheck("pbmtoepson", {"-protocol=escp9", "-dpi=60"}, true); }
TEST(PrinterDecodeCrossCheck, PbmToLj) { CrossCheck("pbmtolj", {"-resolution", "150"}, false); }

}  // namespace
