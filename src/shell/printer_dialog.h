#pragma once
// Set Printer: which printer the graph viewer's E key prints on, kept in
// "PRNCFG.CFG" in the program's directory.

#include "shell/shell_state.h"
#include "sys/printer_config.h"
#include "tui/button.h"
#include "tui/radio_buttons.h"
#include "tui/window.h"

namespace shell {

// "Select Printer": the printer type (Epson, LaserJet) and the port
// (LPT1..LPT9), OK (default) and Cancel; the focus starts on the type.
class PrinterDialog : public tui::Dialog {
 public:
  explicit PrinterDialog(const sys::PrinterConfig& config);
  // The choice the dialog shows now. A stored value that names no button
  // is shown as the nearest one (a type above 1 as LaserJet, which is how
  // the printing reads it; a port above 8 as LPT9).
  sys::PrinterConfig config() const;

 private:
  tui::RadioButtons type_, port_;
  tui::Button ok_, cancel_;
};

// Reads the file (a missing one gives Epson, LPT1; one that cannot be read
// leaves state.printer as it was), runs the dialog and writes the four bytes
// back: the dialog's choice after OK, the values read after Cancel. A choice
// made with OK that cannot be saved is reported.
void SelectPrinter(ShellState& state);

}  // namespace shell
