// Message boxes: a small centred modal dialog with a title chosen by its kind
// and a row of buttons. Returns the command of the button pressed (cmd::Yes,
// No, Ok or Cancel); Esc and the close control give cmd::Cancel.
//
//   MessageBox("X data is constant", mb::kError | mb::kOk);
//
// Layout (the classic one): 40 x 9, the text word-wrapped in (3, 2)-(38, 6)
// (a line starting with '\x03' is centred), buttons 10 wide on row 6, centred
// as a row, two columns apart, in the order Yes, No, OK, Cancel, the first of
// them focused. A text that needs more than four rows widens the box as far
// as the desktop allows, then makes it taller; the buttons stay below the text. Titles: "Warning", "Error", "Information", "Confirm". Button
// texts: "~Y~es", "~N~o", "O~K~", "Cancel".
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "tui/window.h"

namespace tui {

namespace mb {
inline constexpr unsigned kWarning = 0x0000, kError = 0x0001, kInformation = 0x0002, kConfirmation = 0x0003;
inline constexpr unsigned kYes = 0x0100, kNo = 0x0200, kOk = 0x0400, kCancel = 0x0800;
// The Cancel button, not the first one, has the focus (a question whose
// Enter must not destroy anything).
inline constexpr unsigned kDefaultCancel = 0x1000;
}  // namespace mb

// Runs a message box on the current application (CurrentApplication(): a
// message box is shown from code that has no view at hand); cmd::Cancel when
// there is none.
int MessageBox(const std::string& text, unsigned flags);
// The box itself, laid out for a desktop of `room` cells (centred when
// inserted), its first button focused: what MessageBox runs.
std::unique_ptr<Dialog> MakeMessageBox(const std::string& text, unsigned flags, Point room);

// A dialog asking for one line of text: title, a label before the input line,
// the initial text, the maximum length. Empty optional when cancelled (or
// when no application exists).
std::optional<std::string> InputBox(const std::string& title, const std::string& label, const std::string& text,
                                    int max_length);

}  // namespace tui
