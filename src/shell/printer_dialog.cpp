#include "shell/printer_dialog.h"

#include "shell/commands.h"
#include "tui/application.h"
#include "tui/message_box.h"

namespace shell {

PrinterDialog::PrinterDialog(const sys::PrinterConfig& config)
    : Dialog(tui::Point{29, 16}, "Select Printer"),
      type_(tui::Rect{2, 2, 15, 4}, {"Epson", "LaserJet"}),
      port_(tui::Rect{17, 2, 27, 11}, {"LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"}),
      ok_(tui::Rect{3, 12, 13, 14}, "~O~K", tui::cmd::Ok, true),
      cancel_(tui::Rect{16, 12, 26, 14}, "Cancel", tui::cmd::Cancel) {
  insert(type_);
  insert(port_);
  insert(ok_);
  insert(cancel_);
  // The groups keep a value inside their items whatever the file held.
  type_.set_value(config.type);
  port_.set_value(config.port);
  help_ctx = kHcSetPrinter;
  type_.focus();
}

sys::PrinterConfig PrinterDialog::config() const {
  return {static_cast<std::uint16_t>(type_.value()), static_cast<std::uint16_t>(port_.value())};
}

void SelectPrinter(ShellState& state) {
  const std::string path = state.program_dir + sys::kPrinterConfigName;
  const base::Result<sys::PrinterConfig> read = sys::ReadPrinterConfig(path);
  // A damaged file keeps the choice made earlier in this run.
  if (read) state.printer = *read;
  const sys::PrinterConfig before = state.printer;
  PrinterDialog dialog(state.printer);
  const bool ok = state.app->exec_view(dialog) != tui::cmd::Cancel;
  if (ok) state.printer = dialog.config();
  const base::Result<> written = sys::WritePrinterConfig(path, ok ? state.printer : before);
  // After Cancel nothing the user chose is lost, so a failed rewrite is no news.
  if (ok && !written)
    tui::MessageBox("Could not save the printer choice in " + path + ": " + written.error(),
                    tui::mb::kError | tui::mb::kOk);
}

}  // namespace shell
