/*
 * A progress window drawn without the event loop. MessageText centres two lines in the middle of
 * its area. MessageWindow puts itself on the desktop in open() and takes itself off in close().
 * Each of open(), close() and SetMessage calls present(), so every change shows at once.
 */
#include "shell/message_window.h"

#include "tui/text.h"

namespace shell {

void MessageText::draw(tui::Canvas& c) {
  const tui::Attr a = colors().static_text;
  c.fill(extent(), U' ', a);
  const int w = size().x, h = size().y;
  auto put = [&](int row, const std::string& s) {
    const std::u32string t = tui::FromUtf8(s);
    // With the view 42 wide (the window's 44 less its frame) and a 6-character line, the line
    // starts at 21 - 3 - 1 = 17.
    const int from = w / 2 - static_cast<int>(t.size()) / 2 - 1;
    // A text wider than the row starts left of it: only what fits is shown.
    const int skip = from < 0 ? -from : 0;
    // A line too wide for the row loses its left part. When even that leaves nothing, nothing is
    // drawn.
    if (skip < static_cast<int>(t.size())) c.text(from + skip, row, std::u32string_view(t).substr(skip), a);
  };
  put(h / 2 - 1, line1);
  put(h / 2 + 1, line2);
}

MessageWindow::MessageWindow(std::string line1, std::string line2)
    : Window(tui::Rect{18, 7, 62, 14}, "Message:"), text_(tui::Rect{1, 1, kWidth - 1, kHeight - 1}) {
  flags = {false, false, false, false};
  set_scheme(tui::Scheme::Gray);
  options.center_x = options.center_y = true;
  // Not selectable, so the window never takes focus from the view beneath it.
  options.selectable = false;
  text_.line1 = std::move(line1);
  text_.line2 = std::move(line2);
  insert(text_);
}

// When the window was never opened it has no owner and no application, so close() does nothing.
MessageWindow::~MessageWindow() { close(); }

void MessageWindow::open(tui::Application& app) {
  app_ = &app;
  app.desktop().insert(*this);
  app.present();
}

void MessageWindow::close() {
  if (owner()) owner()->remove(*this);
  if (app_) app_->present();
  // Forgetting the application stops a later SetMessage from redrawing a window that is no longer
  // shown.
  app_ = nullptr;
}

void SetMessage(MessageWindow& window, std::string line1, std::string line2) {
  window.text_.line1 = std::move(line1);
  window.text_.line2 = std::move(line2);
  if (window.app_) window.app_->present();
}

}  // namespace shell
