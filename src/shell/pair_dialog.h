#pragma once
// PairDialog: the small dialog in which both numbers of a pair (or the two
// constants of Reduce) are typed. Enter on an input line moves on to the
// next element (x, y, OK) instead of closing the dialog; on a button it
// presses that button.
//
// With require_numbers(), OK is refused while either text is not a number
// (both left empty is a way of adding nothing, and passes): an error box
// says which value is wrong and why, and the dialog stays open with the text
// as typed and the focus on that value. A value left as it was shown passes
// even when it is no number (an infinity or NaN from the file), so that the
// other value can still be changed.

#include <string>

#include "tui/button.h"
#include "tui/input_line.h"
#include "tui/static_text.h"
#include "tui/window.h"

namespace shell {

// Why `text` is not a number the program takes ("" when it is one): one
// phrase that follows the quoted text, e.g. "has a comma: ...".
std::string NumberProblem(const std::string& text);

class PairDialog : public tui::Dialog {
 public:
  static constexpr int kMaxText = 50;
  // help_context: the topic F1 shows while the dialog is open.
  PairDialog(std::string title, int help_context, const std::string& x_text = {}, const std::string& y_text = {});

  std::string x_text() const { return x_.text(); }
  std::string y_text() const { return y_.text(); }

  void require_numbers() { require_numbers_ = true; }

  void handle_event(tui::Event& e) override;
  bool valid(int command) override;

 private:
  bool require_numbers_ = false;
  std::string shown_x_, shown_y_;
  tui::InputLine x_, y_;
  tui::Label x_label_, y_label_;
  tui::Button ok_, cancel_;
};

}  // namespace shell
