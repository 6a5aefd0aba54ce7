/*
 * Tests the printer-port layer: how an LPT number becomes a device path, and how EpsonPrinter and
 * LaserJetPrinter behave on a plain file, a missing directory, /dev/full, a port out of range, a
 * FIFO with no reader, a reader that leaves and a reader that stalls. Each test names one device
 * in a PrinterPorts, pushes bytes through Send and Flush, then checks Stopped, TakeError,
 * Abandoned or the file's contents. The Epson printer buffers its output and holds a failure until
 * TakeError hands it over and clears it. The LaserJet printer drops bytes it cannot write and
 * carries on, unless it is abandoned.
 */
#include "gfx/printer_port.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <thread>
#include <vector>

#include "support/temp_files.h"

namespace {

using qx::testing::ReadText;
using qx::testing::TempDir;

// Counts 0, 1, 2, … and wraps at 256 because iota steps a uint8_t, so Bytes(300) ends 255, 0, …,
// 43; content that differs from byte to byte lets a lost, repeated or reordered chunk show up in
// the file comparison.
std::vector<std::uint8_t> Bytes(std::size_t n) {
  std::vector<std::uint8_t> v(n);
  std::iota(v.begin(), v.end(), std::uint8_t{0});
  return v;
}

std::string AsText(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

// The ports with `device` named for LPTn.
gfx::PrinterPorts Named(int lpt, const std::string& device) {
  gfx::PrinterPorts ports;
  // lpt is 1-based, so LPT1 fills slot 0; at() throws for a port that has no slot.
  ports.named.at(static_cast<std::size_t>(lpt - 1)) = device;
  return ports;
}

TEST(PrinterDevicePathTest, TheNamedDeviceFirstThenDevLp) {
  const gfx::PrinterPorts ports = Named(1, "/tmp/first.prn");
  struct Case {
    int lpt;
    const char* path;
  };
  // LPT1 has a named file; LPT3 and LPT9 have none and fall back to /dev/lp(n-1); 0, 10 and -1
  // have no path at all.
  const Case cases[] = {{1, "/tmp/first.prn"}, {3, "/dev/lp2"}, {9, "/dev/lp8"},
                        {0, ""},              {10, ""},        {-1, ""}};
  for (const Case& c : cases) EXPECT_EQ(ports.DevicePath(c.lpt), c.path) << "LPT" << c.lpt;
}

TEST(EpsonPrinterTest, BytesReachTheNamedFileAndAppend) {
  TempDir dir;
  const std::string file = dir.File("lpt2.prn");
  const gfx::PrinterPorts ports = Named(2, file);
  const auto bytes = Bytes(300);  // more than one buffer's worth
  // A fresh printer each round, so the second must append rather than truncate: the file ends up
  // holding the 300 bytes twice.
  for (int round = 0; round < 2; ++round) {
    gfx::EpsonPrinter printer(2, ports);
    printer.Send(bytes);
    printer.Flush();
    EXPECT_FALSE(printer.Stopped());
    EXPECT_EQ(printer.TakeError(), "");
  }
  EXPECT_EQ(ReadText(file), AsText(bytes) + AsText(bytes));
}

TEST(EpsonPrinterTest, ADeviceThatCannotBeOpenedStopsSilentlyUntilTheErrorIsTaken) {
  TempDir dir;
  const std::string file = dir.File("no-such-dir/lpt4.prn");
  const gfx::PrinterPorts ports = Named(4, file);
  gfx::EpsonPrinter printer(4, ports);
  printer.Send(Bytes(200));
  // The open fails on the first Send and the printer stops at once; the later Send and Flush add
  // nothing to the error.
  EXPECT_TRUE(printer.Stopped());
  printer.Send(Bytes(200));
  printer.Flush();
  const std::string error = printer.TakeError();
  EXPECT_NE(error.find("LPT4"), std::string::npos) << error;
  EXPECT_NE(error.find(file), std::string::npos) << error;
  // Taking the error clears the stop, and a second TakeError finds nothing.
  EXPECT_FALSE(printer.Stopped());
  EXPECT_EQ(printer.TakeError(), "");
}

TEST(EpsonPrinterTest, AFullDeviceIsAPrinterError) {
  const gfx::PrinterPorts ports = Named(1, "/dev/full");
  gfx::EpsonPrinter printer(1, ports);
  // The device opens, but writes fail; 10 bytes stay in the buffer, so the failure only shows at
  // Flush.
  printer.Send(Bytes(10));
  EXPECT_FALSE(printer.Stopped()) << "nothing should go out before the buffer fills";
  printer.Flush();
  EXPECT_TRUE(printer.Stopped());
  EXPECT_NE(printer.TakeError().find("/dev/full"), std::string::npos);
}

TEST(EpsonPrinterTest, PortsOutsideOneToNineNameNoDevice) {
  // 65535 also checks that the error message prints the number as given.
  for (const int lpt : {0, 10, 65535}) {
    gfx::EpsonPrinter printer(lpt, gfx::PrinterPorts{});
    printer.Send(Bytes(5));
    printer.Flush();
    EXPECT_TRUE(printer.Stopped());
    EXPECT_NE(printer.TakeError().find("LPT" + std::to_string(lpt)), std::string::npos);
  }
}

TEST(EpsonPrinterTest, TheDefaultDeviceIsNeverCreated) {
  const gfx::PrinterPorts ports;
  // On a machine that has this device the check below would mean nothing, so the test skips.
  if (std::filesystem::exists("/dev/lp8")) GTEST_SKIP() << "this machine has a /dev/lp8";
  {
    gfx::EpsonPrinter printer(9, ports);
    printer.Send(Bytes(5));
    printer.Flush();
    EXPECT_TRUE(printer.Stopped());
  }
  // Opening the default path must not leave a regular file at /dev/lp8.
  EXPECT_FALSE(std::filesystem::exists("/dev/lp8"));
}

TEST(EpsonPrinterTest, AFifoWithoutReaderFailsAtOnce) {
  TempDir dir;
  const std::string fifo = dir.File("lpt5");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const gfx::PrinterPorts ports = Named(5, fifo);
  gfx::EpsonPrinter printer(5, ports);
  printer.Send(Bytes(5));
  printer.Flush();
  // With no reader the printer must fail rather than wait, or the test would hang here.
  EXPECT_TRUE(printer.Stopped());
}

// A spooler that reads a little and then goes away must not take the
// program with it (SIGPIPE); the dump just stops.
TEST(EpsonPrinterTest, AReaderThatGoesAwayStopsTheOutputWithoutASignal) {
  TempDir dir;
  const std::string fifo = dir.File("lpt6");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const gfx::PrinterPorts ports = Named(6, fifo);
  // The reader takes at most 100 bytes and then closes its end, so later writes hit a pipe with no
  // reader.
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
  gfx::EpsonPrinter printer(6, ports);
  // Sending fails until the thread has opened its end; TakeError clears the stop for another try,
  // giving up to about 2 s at 10 ms a try.
  for (int tries = 0; tries < 200; ++tries) {
    printer.Send(Bytes(128));
    if (!printer.Stopped()) break;
    printer.TakeError();
    ::usleep(10000);
  }
  reader.join();
  // Up to 2000 × 128 bytes: enough to fill the pipe once the reader is gone and force a failed
  // write.
  for (int i = 0; i < 2000 && !printer.Stopped(); ++i) printer.Send(Bytes(128));
  EXPECT_TRUE(printer.Stopped());
  EXPECT_NE(printer.TakeError(), "");
}

TEST(LaserJetPrinterTest, OffersEveryByteAndRetriesAMissingDevice) {
  TempDir dir;
  const std::string file = dir.File("later/lpt7.prn");
  const gfx::PrinterPorts ports = Named(7, file);
  gfx::LaserJetPrinter printer(7, ports);
  // The directory does not exist yet, so these 3 bytes never reach the file; the expected contents
  // leave them out.
  printer.Send(Bytes(3));  // no device yet: lost, silently
  EXPECT_FALSE(printer.Stopped());
  std::filesystem::create_directory(dir.File("later"));
  const auto bytes = Bytes(40);
  printer.Send(bytes);
  printer.Send(bytes);
  EXPECT_EQ(ReadText(file), AsText(bytes) + AsText(bytes));
}

TEST(LaserJetPrinterTest, FailingWritesNeverStopIt) {
  const gfx::PrinterPorts ports = Named(8, "/dev/full");
  gfx::LaserJetPrinter printer(8, ports);
  for (int i = 0; i < 3; ++i) {
    // Every write to /dev/full fails, yet the LaserJet printer never reports a stop; neither does
    // the one on port 0, which has no device.
    printer.Send(Bytes(200));
    EXPECT_FALSE(printer.Stopped());
  }
  gfx::LaserJetPrinter nowhere(0, ports);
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
  const gfx::PrinterPorts ports = Named(4, fifo);
  // O_NONBLOCK lets this open return without a writer; the descriptor then gives the FIFO a reader
  // that never reads.
  const int stalled = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(stalled, 0);
  const std::vector<std::uint8_t> big(1 << 20, 0x55);  // far more than a pipe holds
  for (const bool epson : {true, false}) {
    int asked = 0;
    // Reports an abandon on its third call; the final check shows it is not asked again after
    // that.
    const auto give_up = [&asked] { return ++asked >= 3; };
    if (epson) {
      gfx::EpsonPrinter printer(4, ports);
      printer.SetAbandon(give_up);
      // 128-byte slices until the Epson printer stops; once it is abandoned, Stopped ends the
      // loop.
      for (std::size_t i = 0; i < big.size() / 128 && !printer.Stopped(); ++i)
        printer.Send(std::span(big).subspan(i * 128, 128));
      printer.Flush();
      EXPECT_TRUE(printer.Abandoned());
      EXPECT_NE(printer.TakeError().find("abandoned"), std::string::npos);
    } else {
      gfx::LaserJetPrinter printer(4, ports);
      printer.SetAbandon(give_up);
      printer.Send(big);
      // Once the printer is abandoned, this whole megabyte is dropped without asking the callback
      // again.
      printer.Send(big);  // dropped at once
      EXPECT_TRUE(printer.Abandoned());
      EXPECT_TRUE(printer.Stopped());
    }
    EXPECT_EQ(asked, 3) << epson;
    // Empty the pipe for the next printer.
    char buf[65536];
    // The descriptor is non-blocking, so read returns -1 once the pipe is empty and the loop ends.
    while (::read(stalled, buf, sizeof buf) > 0) {
    }
  }
  ::close(stalled);
}
