#pragma once
// PairDialog: the small dialog in which both numbers of a pair (or the two
// constants of Reduce) are typed. Enter on an input line moves on to the
// next element (x, y, OK) instead of closing the dialog; on a button it
// presses that button.

#include <string>

#include "tui/button.h"
#include "tui/input_line.h"
#include "tui/static_text.h"
#include "tui/window.h"

namespace shell {

class PairDialog : public tui::Dialog {
 public:
  static constexpr int kMaxText = 50;
  // help_context: the topic F1 shows while the dialog is open.
  PairDialog(std::string title, int help_context, const std::string& x_text = {}, const std::string& y_text = {});

  std::string x_text() const { return x_.text(); }
  std::string y_text() const { return y_.text(); }

  void handle_event(tui::Event& e) override;

 private:
  tui::InputLine x_, y_;
  tui::Label x_label_, y_label_;
  tui::Button ok_, cancel_;
};

}  // namespace shell
