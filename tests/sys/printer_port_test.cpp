/*
 * Tests where printer output goes and how the two printer kinds fail. PrinterDevicePath takes
 * QX515_LPTn when it is set and non-empty, otherwise /dev/lp(n-1), and gives an empty path for
 * ports outside 1..9. EpsonPrinter buffers its bytes, stops at the first failure and keeps the
 * error until TakeError clears both. LaserJetPrinter offers each Send at once, drops what it
 * cannot deliver and does not stop on write errors. Both take an abandon callback that gives up a
 * write stuck on a reader that never reads.
 */
#include "sys/printer_port.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <thread>
#include <vector>

#include "support/temp_files.h"
#include "sys/scoped_env.h"

namespace {

using qx::testing::ReadText;
using qx::testing::ScopedEnv;
using qx::testing::TempDir;

// Gives the bytes 0, 1, 2 and so on, wrapping after 255, so two appended rounds can be told apart
// by their content.
std::vector<std::uint8_t> Bytes(std::size_t n) {
  std::vector<std::uint8_t> v(n);
  std::iota(v.begin(), v.end(), std::uint8_t{0});
  return v;
}

std::string AsText(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

TEST(PrinterDevicePathTest, EnvironmentFirstThenDevLp) {
  ScopedEnv lpt1("QX515_LPT1", "/tmp/first.prn");
  ScopedEnv lpt3("QX515_LPT3", nullptr);
  // An empty variable counts as unset, so LPT9 falls back to /dev/lp8.
  ScopedEnv lpt9("QX515_LPT9", "");
  struct Case {
    int lpt;
    const char* path;
  };
  // The device number is one less than the port: LPT3 gives /dev/lp2, and ports 0, 10 and -1 name
  // nothing.
  const Case cases[] = {{1, "/tmp/first.prn"}, {3, "/dev/lp2"}, {9, "/dev/lp8"},
                        {0, ""},              {10, ""},        {-1, ""}};
  for (const Case& c : cases) EXPECT_EQ(sys::PrinterDevicePath(c.lpt), c.path) << "LPT" << c.lpt;
}

TEST(EpsonPrinterTest, BytesReachTheNamedFileAndAppend) {
  TempDir dir;
  const std::string file = dir.File("lpt2.prn");
  ScopedEnv lpt2("QX515_LPT2", file);
  const auto bytes = Bytes(300);  // more than one buffer's worth
  // Each round uses a new printer on the same file. Getting both rounds back shows the file is
  // appended to and not truncated.
  for (int round = 0; round < 2; ++round) {
    sys::EpsonPrinter printer(2);
    printer.Send(bytes);
    printer.Flush();
    EXPECT_FALSE(printer.Stopped());
    EXPECT_EQ(printer.TakeError(), "");
  }
  EXPECT_EQ(ReadText(file), AsText(bytes) + AsText(bytes));
}

TEST(EpsonPrinterTest, ADeviceThatCannotBeOpenedStopsSilentlyUntilTheErrorIsTaken) {
  TempDir dir;
  // The parent directory does not exist, so the open fails. The printer stops at the first Send,
  // and later Sends and Flush add nothing. TakeError returns the one message, naming both the port
  // and the path, and clears the stopped state.
  const std::string file = dir.File("no-such-dir/lpt4.prn");
  ScopedEnv lpt4("QX515_LPT4", file);
  sys::EpsonPrinter printer(4);
  printer.Send(Bytes(200));
  EXPECT_TRUE(printer.Stopped());
  printer.Send(Bytes(200));
  printer.Flush();
  const std::string error = printer.TakeError();
  EXPECT_NE(error.find("LPT4"), std::string::npos) << error;
  EXPECT_NE(error.find(file), std::string::npos) << error;
  EXPECT_FALSE(printer.Stopped());
  EXPECT_EQ(printer.TakeError(), "");
}

TEST(EpsonPrinterTest, AFullDeviceIsAPrinterError) {
  // /dev/full opens but fails every write. So the error shows only once Flush pushes out the 10
  // buffered bytes.
  ScopedEnv lpt1("QX515_LPT1", "/dev/full");
  sys::EpsonPrinter printer(1);
  printer.Send(Bytes(10));
  EXPECT_FALSE(printer.Stopped()) << "nothing should go out before the buffer fills";
  printer.Flush();
  EXPECT_TRUE(printer.Stopped());
  EXPECT_NE(printer.TakeError().find("/dev/full"), std::string::npos);
}

TEST(EpsonPrinterTest, PortsOutsideOneToNineNameNoDevice) {
  for (const int lpt : {0, 10, 65535}) {
    sys::EpsonPrinter printer(lpt);
    printer.Send(Bytes(5));
    printer.Flush();
    EXPECT_TRUE(printer.Stopped());
    EXPECT_NE(printer.TakeError().find("LPT" + std::to_string(lpt)), std::string::npos);
  }
}

TEST(EpsonPrinterTest, TheDefaultDeviceIsNeverCreated) {
  ScopedEnv lpt9("QX515_LPT9", nullptr);
  // Skipped where /dev/lp8 exists, since opening it could then succeed. Otherwise the printer must
  // fail without creating that path as a regular file.
  if (std::filesystem::exists("/dev/lp8")) GTEST_SKIP() << "this machine has a /dev/lp8";
  {
    sys::EpsonPrinter printer(9);
    printer.Send(Bytes(5));
    printer.Flush();
    EXPECT_TRUE(printer.Stopped());
  }
  EXPECT_FALSE(std::filesystem::exists("/dev/lp8"));
}

TEST(EpsonPrinterTest, AFifoWithoutReaderFailsAtOnce) {
  TempDir dir;
  const std::string fifo = dir.File("lpt5");
  // With no reader on the FIFO, the open must fail at once instead of waiting for one.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ScopedEnv lpt5("QX515_LPT5", fifo);
  sys::EpsonPrinter printer(5);
  printer.Send(Bytes(5));
  printer.Flush();
  EXPECT_TRUE(printer.Stopped());
}

// A spooler that reads a little and then goes away must not take the
// program with it (SIGPIPE); the dump just stops.
TEST(EpsonPrinterTest, AReaderThatGoesAwayStopsTheOutputWithoutASignal) {
  TempDir dir;
  const std::string fifo = dir.File("lpt6");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ScopedEnv lpt6("QX515_LPT6", fifo);
  // Reads at most 100 bytes and then closes its end, so later writes meet a pipe with no reader.
  std::thread reader([&] {
    const int fd = ::open(fifo.c_str(), O_RDONLY);
    char buf[100];
    std::size_t got = 0;
    while (got < sizeof buf) {
      const ssize_t n = ::read(fd, buf + got, sizeof buf - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    ::close(fd);
  });
  // Let the reader open its end; the printer refuses a FIFO nobody reads.
  sys::EpsonPrinter printer(6);
  // Retries until the reader has opened its end. Each failed try stops the printer, and TakeError
  // clears that before the next one. 200 tries at 10 ms wait about two seconds at most.
  for (int tries = 0; tries < 200; ++tries) {
    printer.Send(Bytes(128));
    if (!printer.Stopped()) break;
    printer.TakeError();
    ::usleep(10000);
  }
  reader.join();
  // Sending goes on until the printer notices the reader has gone. Reaching the checks at all
  // shows that no SIGPIPE ended the process.
  for (int i = 0; i < 2000 && !printer.Stopped(); ++i) printer.Send(Bytes(128));
  EXPECT_TRUE(printer.Stopped());
  EXPECT_NE(printer.TakeError(), "");
}

TEST(LaserJetPrinterTest, OffersEveryByteAndRetriesAMissingDevice) {
  TempDir dir;
  const std::string file = dir.File("later/lpt7.prn");
  ScopedEnv lpt7("QX515_LPT7", file);
  sys::LaserJetPrinter printer(7);
  printer.Send(Bytes(3));  // no device yet: lost, silently
  EXPECT_FALSE(printer.Stopped());
  // The directory appears only after the first Send. The later bytes arriving show that the
  // LaserJet opens the device again and does not remember the failure.
  std::filesystem::create_directory(dir.File("later"));
  const auto bytes = Bytes(40);
  printer.Send(bytes);
  printer.Send(bytes);
  EXPECT_EQ(ReadText(file), AsText(bytes) + AsText(bytes));
}

TEST(LaserJetPrinterTest, FailingWritesNeverStopIt) {
  ScopedEnv lpt8("QX515_LPT8", "/dev/full");
  sys::LaserJetPrinter printer(8);
  for (int i = 0; i < 3; ++i) {
    printer.Send(Bytes(200));
    EXPECT_FALSE(printer.Stopped());
  }
  // Port 0 names no device, yet a LaserJet still does not stop.
  sys::LaserJetPrinter nowhere(0);
  nowhere.Send(Bytes(5));
  EXPECT_FALSE(nowhere.Stopped());
}

}  // namespace

// A reader that opens the port and then never reads: the write waits, and
// the user's Esc (here: the third time the printer asks) gives it up.
TEST(PrinterPortTest, AStalledReaderCanBeAbandoned) {
  TempDir dir;
  const std::string fifo = dir.File("lpt4");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ScopedEnv lpt4("QX515_LPT4", fifo);
  // Opening the read end non-blocking keeps the FIFO open without a second thread. Nothing reads
  // until the drain loop, so the writes fill the pipe and then wait.
  const int stalled = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(stalled, 0);
  const std::vector<std::uint8_t> big(1 << 20, 0x55);  // far more than a pipe holds
  for (const bool epson : {true, false}) {
    int asked = 0;
    // The callback returns true on its third call, so each printer must ask at least three times
    // and give up exactly then. The check on asked below confirms this.
    const auto give_up = [&asked] { return ++asked >= 3; };
    if (epson) {
      sys::EpsonPrinter printer(4);
      printer.SetAbandon(give_up);
      // The Epson is fed in 128-byte pieces until it stops, then flushed. The stall may surface
      // while sending or in Flush.
      for (std::size_t i = 0; i < big.size() / 128 && !printer.Stopped(); ++i)
        printer.Send(std::span(big).subspan(i * 128, 128));
      printer.Flush();
      EXPECT_TRUE(printer.Abandoned());
      EXPECT_NE(printer.TakeError().find("abandoned"), std::string::npos);
    } else {
      sys::LaserJetPrinter printer(4);
      printer.SetAbandon(give_up);
      printer.Send(big);
      // Once abandoned, the LaserJet drops further data without calling the callback again, so
      // asked stays at 3.
      printer.Send(big);  // dropped at once
      EXPECT_TRUE(printer.Abandoned());
      EXPECT_TRUE(printer.Stopped());
    }
    EXPECT_EQ(asked, 3) << epson;
    // Empty the pipe for the next printer.
    char buf[65536];
    // Drains the pipe so the LaserJet round starts empty. On the non-blocking read end, read
    // returns -1 once the pipe is empty, which ends the loop.
    while (::read(stalled, buf, sizeof buf) > 0) {
    }
  }
  ::close(stalled);
}
