/*
 * Builds the two screen-dump byte streams and hands them to a PrinterChannel. EpsonDump and
 * LaserJetDump read the canvas's whole surface through Dot, pack it into strips or columns, call
 * Send for each and then Flush. PrintScreen picks the path and wires a give-up check into the
 * channel before dumping, so a stalled write can be left. It then turns the channel's state into
 * the message it returns.
 */
#include "gfx/printer_dump.h"

#include <cstdint>
#include <vector>

namespace gfx {

namespace {

using Bytes = std::vector<std::uint8_t>;

void Append(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

// The dumps print the screen, not the viewport: read pixels absolutely.
bool Dot(const Surface& screen, int x, int y) { return screen.At(x, y) != 0; }

Bytes EpsonStrip(const Surface& screen, int x0) {
  const int height = screen.Height();
  // ESC * 0 is followed by the row count as a low byte and a high byte; a 480-row screen gives 224
  // and 1.
  Bytes line = {0x1B, 0x2A, 0x00, static_cast<std::uint8_t>(height % 256), static_cast<std::uint8_t>(height / 256)};
  line.reserve(line.size() + static_cast<std::size_t>(height) + 2);
  for (int y = 0; y < height; ++y) {
    std::uint8_t b = 0;
    // Bit j is column x0 + j. In the last strip of a width that is not a multiple of 8, x0 is
    // negative and the columns left of 0 stay blank: width 636 ends with x0 = -4, so bits 0..3
    // stay clear.
    for (int j = 0; j < 8; ++j)
      if (x0 + j >= 0 && Dot(screen, x0 + j, y)) b |= static_cast<std::uint8_t>(1u << j);
    line.push_back(b);
  }
  line.push_back(0x0D);
  line.push_back(0x0A);
  return line;
}

// Each screen pixel becomes two dots side by side.
std::uint16_t LaserGroup(const Surface& screen, int x, int k) {
  std::uint16_t w = 0;
  for (int b = 7; b >= 0; --b)
    if (Dot(screen, x, 8 * k + b)) w |= static_cast<std::uint16_t>(3u << (2 * b));
  return w;
}

bool EscPressed(const KeyPoll& keys) {
  // A key is read only when one is waiting, so the dump never blocks here; a waiting key that is
  // not Esc is consumed and lost.
  if (!keys.key_waiting || !keys.key_waiting()) return false;
  return keys.read_key && CharOf(keys.read_key()) == 27;
}

}  // namespace

void EpsonDump(const Canvas& screen, PrinterChannel& printer) {
  const Surface& pixels = screen.Pixels();
  const Bytes spacing = {0x1B, 0x33, 0x18};
  printer.Send(spacing);
  // Strips run from the right edge leftwards: a width of 640 gives x0 = 632, 624, ..., 0. The loop
  // also ends as soon as the channel reports Stopped.
  for (int x0 = pixels.Width() - 8; x0 > -8 && !printer.Stopped(); x0 -= 8) printer.Send(EpsonStrip(pixels, x0));
  printer.Flush();
}

bool LaserJetDump(const Canvas& screen, PrinterChannel& printer, const KeyPoll& keys) {
  const Surface& pixels = screen.Pixels();
  Bytes resolution;
  Append(resolution, PclResolutionCommand(LaserJetResolution(Canvas::kDriverName, Canvas::kGraphMode)));
  printer.Send(resolution);
  // GetMaxY 479 gives 483 / 8 = 60, so groups 60 down to 0 make 61 words, which is 122 bytes per
  // column.
  const int groups = (screen.GetMaxY() + 4) / 8;  // GetMaxY / 8, rounded half up
  bool completed = true;
  for (int x = 0; x <= screen.GetMaxX() && completed; ++x) {
    Bytes row;
    for (int k = groups; k >= 0; --k) {
      const std::uint16_t w = LaserGroup(pixels, x, k);
      // The key check runs after each group is built. On Esc the partly built row is discarded,
      // and the outer loop ends as well.
      if (EscPressed(keys)) {
        completed = false;
        break;
      }
      row.push_back(static_cast<std::uint8_t>(w >> 8));
      row.push_back(static_cast<std::uint8_t>(w & 0xFF));
    }
    if (!completed) break;
    Bytes out;
    // Each column is one raster block: start raster, transfer N bytes, end raster, then a relative
    // vertical move of 2.
    Append(out, "\x1B*r0A\x1B*b");
    Append(out, std::to_string(row.size()));
    Append(out, "W");
    out.insert(out.end(), row.begin(), row.end());
    Append(out, "\x1B*rB\x1B*p+2Y");
    printer.Send(out);
  }
  const Bytes form_feed = {0x0C};
  printer.Send(form_feed);
  printer.Flush();
  return completed;
}

int LaserJetResolution(std::string_view driver, int mode) {
  // The answer comes from the canvas's constants, not from the live screen: EGAVGA in mode 2, or
  // HERC, gives 150; anything else gives 100.
  return (driver == "EGAVGA" && mode == 2) || driver == "HERC" ? 150 : 100;
}

std::string PclResolutionCommand(int dpi) {
  // An empty result still goes out as an empty Send, which LaserJetPrinter ignores.
  if (dpi != 75 && dpi != 100 && dpi != 150 && dpi != 300) return "";
  return "\x1B*t" + std::to_string(dpi) + "R";
}

std::string PrintScreen(const Canvas& screen, const PrinterChoice& printer_choice, const PrinterPorts& ports,
                        const KeyPoll& keys) {
  const int lpt = printer_choice.lpt;
  // A device that stalls (a reader that stopped reading) can be left with
  // Esc or Ctrl-C while a write waits for it.
  const auto user_gives_up = [&keys] {
    // Ctrl-C (3) and Esc (27) both give up; any other waiting key is read and dropped.
    if (!keys.key_waiting || !keys.key_waiting() || !keys.read_key) return false;
    const auto ch = CharOf(keys.read_key());
    return ch == 27 || ch == 3;
  };
  if (printer_choice.epson) {
    EpsonPrinter printer(lpt, ports);
    printer.SetAbandon(user_gives_up);
    EpsonDump(screen, printer);
    // The error is taken while the printer still exists. EpsonDump's Flush has already emptied the
    // buffer, so the destructor's flush has nothing left to send.
    return printer.TakeError();
  }
  LaserJetPrinter printer(lpt, ports);
  printer.SetAbandon(user_gives_up);
  LaserJetDump(screen, printer, keys);
  // The LaserJet channel reports nothing else, so only an abandoned print yields a message.
  return printer.Abandoned() ? "LPT" + std::to_string(lpt) + ": the printer took no data; printing was abandoned"
                             : "";
}

}  // namespace gfx
