#pragma once
// Printing the graphics screen on a dot-matrix (Epson bit image) or a laser
// printer (PCL raster): the viewer's E key.
//
// Both dumps print the whole screen in black and white, every pixel whose
// colour is not 0 as a dot, turned a quarter turn (landscape). They read the
// screen's pixels directly, whatever viewport is current, and leave the
// canvas as it was.
//
// Epson: ESC "3" 24, then for each strip of 8 columns from the right edge
// leftwards: ESC "*" 0, the height (low byte, high byte), one byte per row
// (bit j = column x0 + j, bit 7 the rightmost), CR LF. Nothing else. On
// paper the screen's right edge runs along the top.
//
// LaserJet: ESC "*t150R" (or 100, see LaserJetResolution), then for each
// column x from the left: ESC "*r0A", ESC "*b" N "W", N bytes, ESC "*rB",
// ESC "*p+2Y", where the N = 2 * (G + 1) bytes hold the column's pixels
// from the bottom group of 8 rows (G = GetMaxY / 8 rounded) upwards, each
// pixel as two dots; then a form feed. On paper column 0 is the top row and
// the screen's bottom is at the left.
//
// E, as the viewer does it: blank the hotkey hint, then
//   PrintScreen(canvas, {epson, lpt}, ports, keys);   // only an abandoned print is shown
// with the printer chosen in the shell, and redraw.

#include <functional>
#include <string>
#include <string_view>

#include "gfx/canvas.h"
#include "gfx/keys.h"
#include "gfx/printer_port.h"

namespace gfx {

// How the laser dump looks at the keyboard between two groups of 8 pixels:
// when a key is waiting it is read; Esc stops the dump, other keys are
// dropped.
struct KeyPoll {
  std::function<bool()> key_waiting;
  std::function<KeyCode()> read_key;
};

// Sends the Epson stream to `printer`, stopping early once the printer
// reports Stopped(), and flushes it.
void EpsonDump(const Canvas& screen, PrinterChannel& printer);

// Sends the LaserJet stream to `printer`. Returns false when Esc stopped it
// between two groups: the column being built is not sent, but the page is
// still ejected with a form feed.
bool LaserJetDump(const Canvas& screen, PrinterChannel& printer, const KeyPoll& keys);

// 150 for the 640 x 480 mode of the "EGAVGA" driver and for "HERC", 100
// for any other screen.
int LaserJetResolution(std::string_view driver, int mode);

// ESC "*t" dpi "R" for the resolutions PCL knows here: 75, 100, 150 and
// 300 dots per inch; an empty string for any other value.
std::string PclResolutionCommand(int dpi);

// The printer chosen: the dot-matrix (Epson) or the laser (LaserJet) path,
// on LPT1..LPT9 (0 names no port, whose device cannot be opened).
struct PrinterChoice {
  bool epson = true;
  int lpt = 1;
};

// The E key's printing step: the Epson dump on the chosen port, or the
// LaserJet dump. Returns the Epson printer's error
// ("" when none), which the viewer drops: a printer that fails stops the
// dump silently. Either path can be abandoned with Esc or Ctrl-C while a
// write waits for a stalled device; the result then says "abandoned", and
// the viewer shows it.
std::string PrintScreen(const Canvas& screen, const PrinterChoice& printer, const PrinterPorts& ports,
                        const KeyPoll& keys);

}  // namespace gfx
