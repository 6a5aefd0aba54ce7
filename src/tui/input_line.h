// InputLine: a one-row text field.
//
// Shows the text from column 1, with "◄"/"►" at the edges when it is scrolled;
// the part of it that is selected in the selection colour. When it gets the
// focus its whole text is selected, so typing replaces it. Keys: printable
// characters (insert, or overwrite after Ins), Backspace, Del, Left, Right,
// Home, End, Ctrl-Y (clear). At most max_length characters are kept. A
// validator may refuse keystrokes and, when the dialog closes with anything
// but Cancel, the whole text (see Validator).
#pragma once

#include <memory>
#include <string>

#include "tui/validator.h"
#include "tui/view.h"

namespace tui {

class InputLine : public View {
 public:
  InputLine(const Rect& bounds, int max_length);

  std::string text() const;
  void set_text(std::string_view utf8);  // cut to max_length; selects all
  int max_length() const { return max_len_; }
  void set_validator(std::unique_ptr<Validator> v) { validator_ = std::move(v); }
  Validator* validator() const { return validator_.get(); }
  void select_all();

  void draw(Canvas& c) override;
  void handle_event(Event& e) override;
  bool valid(int command) override;
  void on_select(bool selected) override;

 private:
  void adjust();
  void delete_selection();
  std::u32string data_;
  int max_len_;
  int cur_ = 0, first_ = 0, sel_start_ = 0, sel_end_ = 0;
  bool overwrite_ = false;
  std::unique_ptr<Validator> validator_;
};

}  // namespace tui
