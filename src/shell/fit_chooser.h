#pragma once
// FitChooser: the "Select Fit" dialog, the list of all 28 fits with the
// equation of the focused one shown above it.

#include <string>

#include "fit/fit_session.h"
#include "tui/button.h"
#include "tui/list_viewer.h"
#include "tui/scroll_bar.h"
#include "tui/static_text.h"
#include "tui/window.h"

namespace shell {

// Broadcast to the dialog whenever the list's focus moves; info = the
// equation line (const std::string*).
inline constexpr int kCmdEquationChanged = 1027;
// The same for the note under the list (how the focused fit was answered).
inline constexpr int kCmdFitNoteChanged = 1028;

// A line of text that follows the broadcast `Command` carries.
template <int Command>
class BroadcastLineView : public tui::View {
 public:
  using View::View;
  const std::string& text() const { return text_; }
  void handle_event(tui::Event& e) override {
    if (!e.is_broadcast(Command)) return;
    if (const std::string* text = e.text()) text_ = *text;
  }

 protected:
  std::string text_;
};

class EquationView : public BroadcastLineView<kCmdEquationChanged> {
 public:
  using BroadcastLineView::BroadcastLineView;
  void draw(tui::Canvas& c) override;
};

// Blank (the dialog's own background) for fits the classic solve answered.
class FitNoteView : public BroadcastLineView<kCmdFitNoteChanged> {
 public:
  using BroadcastLineView::BroadcastLineView;
  void draw(tui::Canvas& c) override;
};

// Enter and a double click choose the focused fit (OK).
class FitListBox : public tui::ListBox {
 public:
  // `session` holds the fits listed; it must outlive the list.
  FitListBox(const qx::FitSession& session, const tui::Rect& bounds, tui::ScrollBar* vbar)
      : ListBox(bounds, vbar), session_(session) {}
  void focus_item(int item) override;
  void handle_event(tui::Event& e) override;

 private:
  const qx::FitSession& session_;
  std::string equation_;
  std::string note_;
};

class FitChooser : public tui::Dialog {
 public:
  FitChooser(const qx::FitSession& session, std::string title);
  int focused_fit_index() const { return list_.focused_item(); }
  const EquationView& equation() const { return equation_; }
  const FitNoteView& note() const { return note_; }

 private:
  tui::StaticText heading_;
  EquationView equation_;
  FitNoteView note_;
  tui::ScrollBar bar_;
  FitListBox list_;
  tui::Label label_;
  tui::Button ok_, cancel_;
};

}  // namespace shell
