/*
 * Builds the Select Fit dialog: the session's fits in a list, with the focused fit's equation
 * above it and a note below. When the list's focus moves, FitListBox rebuilds both lines from the
 * session and broadcasts them to the dialog. Each view then copies the line its command carries.
 */
#include "shell/fit_chooser.h"

#include "analysis/fit_list.h"
#include "shell/commands.h"
#include "tui/text.h"

namespace shell {

void EquationView::draw(tui::Canvas& c) {
  const tui::Attr a = colors().label_normal;
  c.fill(extent(), U' ', a);
  c.text(0, 0, text_, a);
}

void FitNoteView::draw(tui::Canvas& c) {
  c.fill(extent(), U' ', colors().scroller_normal);
  // The note line keeps its background even when blank; its text is drawn only when there is some.
  if (!text_.empty()) c.text(0, 0, text_, colors().static_text);
}

void FitListBox::focus_item(int item) {
  ListBox::focus_item(item);
  equation_ = qx::EquationLine(focused_item());
  note_ = qx::FitNoteLine(session_, focused_item());
  // Broadcasts need an owner, so focus moves before the list is inserted update nothing. The lines
  // are members, so the pointers stay valid while the views copy them.
  if (owner()) {
    tui::Message(owner(), tui::Event::Broadcast(kCmdEquationChanged, &equation_));
    tui::Message(owner(), tui::Event::Broadcast(kCmdFitNoteChanged, &note_));
  }
}

void FitListBox::handle_event(tui::Event& e) {
  if (e.is_key(tui::key::Enter) || (e.type == tui::EventType::MouseDown && e.double_click)) {
    // Posting OK ends the dialog as the OK button would.
    put_event(tui::Event::Command(tui::cmd::Ok));
    e.clear();
    return;
  }
  ListBox::handle_event(e);
}

FitChooser::FitChooser(const qx::FitSession& session, std::string title)
    : Dialog(tui::Point{49, 19}, std::move(title)),
      heading_(tui::Rect{3, 2, 11, 3}, "Equation"),
      equation_(tui::Rect{3, 3, 31, 4}),
      note_(tui::Rect{3, 16, 3 + qx::kFitNoteWidth, 17}),
      bar_(tui::Rect{3, 14, 34, 15}),
      list_(session, tui::Rect{3, 6, 34, 14}, &bar_),
      label_(tui::Rect{2, 5, 8, 6}, "~F~it", &list_),
      ok_(tui::Rect{35, 3, 46, 5}, "O~K~", tui::cmd::Ok, true),
      cancel_(tui::Rect{35, 6, 46, 8}, "Cancel", tui::cmd::Cancel) {
  help_ctx = kHcFitList;
  equation_.help_ctx = kHcFitList;
  for (tui::View* v : {static_cast<tui::View*>(&heading_), static_cast<tui::View*>(&equation_),
                       static_cast<tui::View*>(&note_),
                       static_cast<tui::View*>(&bar_), static_cast<tui::View*>(&list_),
                       static_cast<tui::View*>(&label_), static_cast<tui::View*>(&ok_),
                       static_cast<tui::View*>(&cancel_)})
    insert(*v);
  std::vector<std::string> lines;
  for (const std::string& line : qx::FitListLines(session)) lines.push_back(tui::Cp437ToUtf8(line));
  list_.new_list(std::move(lines));
  list_.focus();
  // Focusing item 0 after the list is filled sends the first fit's lines to the views.
  list_.focus_item(0);
}

}  // namespace shell
