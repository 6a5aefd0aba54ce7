// StaticText: text drawn in the window's static-text colour, word-wrapped to
// the view's width (a word longer than a line, such as a path, breaks after
// its last '/' that fits, else at the edge). '\n' starts a new line; a line that begins with '\x03' is
// centred. Label: a text naming another view; a press on it, Alt and its hot
// letter, or (when the focused view declines it) the hot letter alone, focus
// the linked view; it is highlighted while that view is focused. Both draw
// their text from column 1 when it is a Label (the classic look), from column
// 0 when it is a StaticText.
#pragma once

#include <string>
#include <vector>

#include "tui/view.h"

namespace tui {

class StaticText : public View {
 public:
  StaticText(const Rect& bounds, std::string text);
  std::string text;
  // The lines as drawn for a given width (for tests and layouts).
  static std::vector<std::u32string> Wrap(std::u32string_view text, int width, std::vector<bool>* centred = nullptr);
  void draw(Canvas& c) override;
};

class Label : public View {
 public:
  Label(const Rect& bounds, std::string text, View* link);
  std::string text;
  View* link() const { return link_; }
  void draw(Canvas& c) override;
  void handle_event(Event& e) override;

 private:
  View* link_;
};

}  // namespace tui
