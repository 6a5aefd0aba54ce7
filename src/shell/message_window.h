#pragma once
// MessageWindow: a small fixed window with two centred lines of text, shown
// while a long computation keeps the event loop from running. Nothing in it
// reacts to keys or the mouse.
//
//   MessageWindow w("Phase 1 of 2", " 0 %");
//   w.open(app);              // on the desktop, shown at once
//   SetMessage(w, "Phase 1 of 2", "37.5 %");
//   w.close();                // also done by the destructor

#include <string>

#include "tui/application.h"
#include "tui/window.h"

namespace shell {

// The text view: line 1 on row h/2 - 1, line 2 on row h/2 + 1, each
// starting at column w/2 - len/2 - 1 on an otherwise blank row.
class MessageText : public tui::View {
 public:
  using View::View;
  std::string line1, line2;
  void draw(tui::Canvas& c) override;
};

class MessageWindow : public tui::Window {
 public:
  static constexpr int kWidth = 44, kHeight = 7;
  MessageWindow(std::string line1, std::string line2);
  ~MessageWindow() override;

  void open(tui::Application& app);
  void close() override;
  const MessageText& text() const { return text_; }

 private:
  friend void SetMessage(MessageWindow&, std::string, std::string);
  MessageText text_;
  tui::Application* app_ = nullptr;
};

// Replaces both lines and shows them at once.
void SetMessage(MessageWindow& window, std::string line1, std::string line2);

}  // namespace shell
