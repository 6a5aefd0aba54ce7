// RadioButtons: a group of items of which exactly one is chosen.
//
// Items are laid out down the rows of the view, then in further columns (each
// as wide as its longest item plus 6). Each item shows " ( ) text", the chosen
// one " (•) text". Keys: Up/Down/Left/Right move and choose; Alt and an item's
// hot letter, or the hot letter alone when the focused view declines it, focus
// the group and choose that item; Space chooses the item under the cursor.
// A press on an item focuses the group and chooses it.
#pragma once

#include <string>
#include <vector>

#include "tui/view.h"

namespace tui {

class RadioButtons : public View {
 public:
  RadioButtons(const Rect& bounds, std::vector<std::string> items);

  const std::vector<std::string>& items() const { return items_; }
  int value() const { return value_; }
  void set_value(int v);

  void draw(Canvas& c) override;
  void handle_event(Event& e) override;

 private:
  Point item_pos(int i) const;
  int item_at(Point local) const;
  int column_x(int col) const;
  std::vector<std::string> items_;
  int value_ = 0;
};

}  // namespace tui
