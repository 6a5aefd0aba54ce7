/*
 * Edits one line of text held as UTF-32, so each element of data_ is one character. cur_ is the
 * cursor index, first_ the first character shown, and sel_start_..sel_end_ a half-open selected
 * range. Moves and edits in handle_event end in adjust(), which clamps the cursor, scrolls first_
 * so the cursor stays visible, and places the terminal cursor. Text becomes UTF-8 only in text(),
 * set_text() and calls to the validator. A key that changes the text is undone when the validator
 * refuses the result.
 */
#include "tui/input_line.h"

#include "tui/text.h"

namespace tui {

InputLine::InputLine(const Rect& bounds, int max_length) : View(bounds), max_len_(max_length) {
  options.selectable = true;
  show_cursor();
}

std::string InputLine::text() const { return ToUtf8(data_); }

void InputLine::set_text(std::string_view utf8) {
  data_ = FromUtf8(utf8);
  // The limit counts characters, not bytes or cells.
  if (static_cast<int>(data_.size()) > max_len_) data_.resize(max_len_);
  select_all();
}

void InputLine::select_all() {
  sel_start_ = 0;
  sel_end_ = static_cast<int>(data_.size());
  // The cursor goes after the selection and first_ restarts at 0; adjust() then scrolls. For 30
  // characters in a width of 12, first_ becomes 20.
  cur_ = sel_end_;
  first_ = 0;
  adjust();
}

void InputLine::on_select(bool selected) {
  if (selected) select_all();
}

void InputLine::adjust() {
  int n = static_cast<int>(data_.size());
  cur_ = std::clamp(cur_, 0, n);
  // The cursor may stand one cell right of the last character shown.
  if (cur_ < first_) first_ = cur_;
  // Column 1 holds first_, so the cursor's column is cur_ - first_ + 1, at most size().x - 1. For
  // width 12 and cur_ 30: first_ 20, cursor column 11.
  first_ = std::max({0, first_, cur_ - size().x + 2});
  set_cursor(cur_ - first_ + 1, 0);
  block_cursor = overwrite_;
}

void InputLine::draw(Canvas& c) {
  const WindowColors& col = colors();
  const Attr a = col.input_normal;
  c.fill(extent(), U' ', a);
  int w = size().x - 2;
  // w leaves the two edge columns free for the arrows.
  for (int i = 0; i < w && first_ + i < static_cast<int>(data_.size()); ++i) {
    int k = first_ + i;
    // The selection is coloured only while the line has the focus.
    bool sel = focused() && k >= sel_start_ && k < sel_end_;
    c.put(1 + i, 0, data_[k], sel ? col.input_selected : a);
  }
  if (first_ > 0) c.put(0, 0, U'◄', col.input_arrows);
  if (static_cast<int>(data_.size()) - first_ > w) c.put(size().x - 1, 0, U'►', col.input_arrows);
}

void InputLine::delete_selection() {
  if (sel_start_ < sel_end_) {
    data_.erase(sel_start_, sel_end_ - sel_start_);
    cur_ = sel_start_;
  }
  // The selection is reset even when it was empty, so the next key cannot delete old text.
  sel_start_ = sel_end_ = 0;
}

void InputLine::handle_event(Event& e) {
  View::handle_event(e);
  if (e.type == EventType::MouseDown && (e.buttons & kLeftButton)) {
    Point p = to_local(e.mouse);
    // A press on the left arrow scrolls back one character.
    if (p.x == 0 && first_ > 0) --first_;
    // Columns 0 and 1 both map to first_, and a press past the end puts the cursor at the end of
    // the text.
    cur_ = std::min<int>(first_ + std::max(0, p.x - 1), static_cast<int>(data_.size()));
    sel_start_ = sel_end_ = 0;
    adjust();
    e.clear();
    return;
  }
  if (e.type != EventType::KeyDown || !focused()) return;
  // The copy lets a refused edit be undone as a whole.
  std::u32string before = data_;
  int before_cur = cur_;
  bool handled = true, edited = false;
  switch (e.key) {
    // Left and Right may step past either end; adjust() clamps cur_.
    case key::Left: cur_--; sel_start_ = sel_end_ = 0; break;
    case key::Right: cur_++; sel_start_ = sel_end_ = 0; break;
    case key::Home: cur_ = 0; sel_start_ = sel_end_ = 0; break;
    case key::End: cur_ = static_cast<int>(data_.size()); sel_start_ = sel_end_ = 0; break;
    case key::Ins: overwrite_ = !overwrite_; break;
    case key::Backspace:
      if (sel_start_ < sel_end_) delete_selection();
      else if (cur_ > 0) data_.erase(--cur_, 1);
      edited = true;
      break;
    case key::Del:
      if (sel_start_ < sel_end_) delete_selection();
      else if (cur_ < static_cast<int>(data_.size())) data_.erase(cur_, 1);
      edited = true;
      break;
    case 25:  // Ctrl-Y
      data_.clear();
      cur_ = 0;
      sel_start_ = sel_end_ = 0;
      edited = true;
      break;
    default: {
      char32_t ch = key::CharOf(e.key);
      if (!ch) {
        handled = false;
        break;
      }
      // After focus or set_text() the whole text is selected, so the first character typed
      // replaces it.
      delete_selection();
      if (overwrite_ && cur_ < static_cast<int>(data_.size())) data_.erase(cur_, 1);
      // In a full line a typed character is dropped. In overwrite mode the erase makes room, so
      // the length stays the same.
      if (static_cast<int>(data_.size()) < max_len_) data_.insert(data_.begin() + cur_++, ch);
      edited = true;
    }
  }
  // Keys that are not handled stay uncleared so other views can take them.
  if (!handled) return;
  if (edited && validator_ && !validator_->is_valid_input(ToUtf8(data_))) {
    data_ = before;
    cur_ = before_cur;
  }
  adjust();
  e.clear();
}

bool InputLine::valid(int command) {
  // Cancel and Close skip the check, so a dialog can always be dismissed.
  if (!validator_ || command == cmd::Cancel || command == cmd::Close) return true;
  if (validator_->is_valid(text())) return true;
  focus();
  validator_->error();
  // Selecting all after the error lets the user retype over the text the validator refused.
  select_all();
  return false;
}

}  // namespace tui
