#include "shell/pair_dialog.h"

namespace shell {

PairDialog::PairDialog(std::string title, int help_context, const std::string& x_text, const std::string& y_text)
    : Dialog(tui::Point{31, 11}, std::move(title).substr(0, 80)),
      x_(tui::Rect{2, 3, 28, 4}, kMaxText),
      y_(tui::Rect{2, 6, 28, 7}, kMaxText),
      x_label_(tui::Rect{2, 2, 28, 3}, "X Value", &x_),
      y_label_(tui::Rect{2, 5, 28, 6}, "Y Value", &y_),
      ok_(tui::Rect{1, 8, 13, 10}, "~O~K", tui::cmd::Ok, true),
      cancel_(tui::Rect{17, 8, 29, 10}, "~C~ancel", tui::cmd::Cancel) {
  for (tui::View* v : {static_cast<tui::View*>(&x_label_), static_cast<tui::View*>(&x_),
                       static_cast<tui::View*>(&y_label_), static_cast<tui::View*>(&y_),
                       static_cast<tui::View*>(&ok_), static_cast<tui::View*>(&cancel_)})
    insert(*v);
  help_ctx = help_context;
  x_.set_text(x_text);
  y_.set_text(y_text);
  x_.focus();
}

void PairDialog::handle_event(tui::Event& e) {
  if (e.is_key(tui::key::Enter) && !dynamic_cast<tui::Button*>(current())) {
    focus_next();
    e.clear();
    return;
  }
  Dialog::handle_event(e);
}

}  // namespace shell
