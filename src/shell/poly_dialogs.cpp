/*
 * Answers the polynomial set-up's questions on the shell's application. Each dialog is built on
 * the stack, run modally through app_.exec_view and destroyed on return. The wait window lives in
 * wait_ from OpenWaitWindow until CloseWaitWindow.
 */
#include "shell/poly_dialogs.h"

#include "tui/button.h"
#include "tui/input_line.h"
#include "tui/message_box.h"
#include "tui/static_text.h"
#include "tui/validator.h"
#include "tui/window.h"

namespace shell {

std::optional<std::string> ShellPolyUi::AskOrder(const std::string& label, int max_order) {
  tui::Dialog dialog(tui::Point{41, 9}, "Polynomial Fit");
  tui::InputLine input(tui::Rect{13, 3, 17, 4}, 5);
  // The validator checks the typed order against qx::kMinOrder..max_order; AskOrder still returns
  // raw text, leaving the parsing to its caller.
  input.set_validator(std::make_unique<tui::RangeValidator>(qx::kMinOrder, max_order));
  tui::Label text(tui::Rect{2, 2, 38, 3}, label, &input);
  tui::Button ok(tui::Rect{1, 5, 13, 7}, "~O~K", tui::cmd::Ok, true);
  tui::Button cancel(tui::Rect{17, 5, 29, 7}, "~C~ancel", tui::cmd::Cancel);
  for (tui::View* v : {static_cast<tui::View*>(&input), static_cast<tui::View*>(&text),
                       static_cast<tui::View*>(&ok), static_cast<tui::View*>(&cancel)})
    dialog.insert(*v);
  input.focus();
  // Any other closing command, Ok included, returns the text.
  if (app_.exec_view(dialog) == tui::cmd::Cancel) return std::nullopt;
  return input.text();
}

qx::PolyMethod ShellPolyUi::AskMethod() {
  tui::Dialog dialog(tui::Point{31, 6}, "What Type?");
  tui::Button matrix(tui::Rect{1, 2, 13, 4}, "~M~atrix", tui::cmd::Ok, true);
  tui::Button newton(tui::Rect{17, 2, 29, 4}, "~N~ewtons", tui::cmd::Cancel);
  dialog.insert(matrix);
  dialog.insert(newton);
  matrix.focus();
  // Newtons is bound to cmd::Cancel, so any ending of the dialog but Ok selects Newton.
  return app_.exec_view(dialog) == tui::cmd::Ok ? qx::PolyMethod::kMatrix : qx::PolyMethod::kNewton;
}

void ShellPolyUi::ShowError(const std::string& message) {
  tui::MessageBox(message, tui::mb::kError | tui::mb::kOk);
}

void ShellPolyUi::OpenWaitWindow(const std::string& line1, const std::string& line2) {
  // Assigning destroys any wait window still open before the new one opens.
  wait_ = std::make_unique<MessageWindow>(line1, line2);
  wait_->open(app_);
}

// Closing is the destruction of the window; with none open this does nothing.
void ShellPolyUi::CloseWaitWindow() { wait_.reset(); }

}  // namespace shell
