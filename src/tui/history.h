// History lists: earlier entries of input lines, kept per history id for the
// run of the program (not saved).
//
// HistoryButton ("▐↓▌", beside its input line): a press on it, or Down while
// its input line is focused, opens a list of the entries for its id (most
// recent first); Enter or a double click puts the chosen one into the input
// line, Esc closes the list. When its dialog closes with any command but
// Cancel, the input line's text is added to the history.
#pragma once

#include <string>
#include <vector>

#include "tui/input_line.h"

namespace tui {

// Adds an entry (an empty text is ignored; an equal older entry is removed;
// at most 20 entries per id are kept).
void HistoryAdd(int id, const std::string& text);
// The entries of an id, most recent first.
std::vector<std::string> HistoryItems(int id);
void HistoryClear();

class HistoryButton : public View {
 public:
  HistoryButton(const Rect& bounds, InputLine* link, int history_id);
  int history_id() const { return id_; }
  // Opens the list modally on the button's application; returns true when an
  // entry was chosen (false at once outside an application).
  bool open_list();

  void draw(Canvas& c) override;
  void handle_event(Event& e) override;
  bool valid(int command) override;

 private:
  InputLine* link_;
  int id_;
};

}  // namespace tui
