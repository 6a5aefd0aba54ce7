/*
 * Shows the loaded data file as a scrolling list and turns the pair commands into edits of it.
 * PairList reads each line's record from the stream as the line is drawn, and sizes its range from
 * pair_count(). So every command that adds or removes records calls update_limit() afterwards.
 * Every command that changes the data also clears FitsDone.
 */
#include "shell/data_window.h"

#include "fit/fit_results.h"
#include "shell/commands.h"
#include "shell/pair_editing.h"
#include "shell/pair_text.h"

namespace shell {

PairList::PairList(const tui::Rect& bounds, tui::ScrollBar* hbar, tui::ScrollBar* vbar, ShellState& state)
    : LongListViewer(bounds, hbar, vbar), state_(state) {
  update_limit();
}

void PairList::update_limit() {
  set_limit(kColumns, state_.stream ? state_.stream->pair_count() : 0);
  // A shorter file can leave the focus past the last line, so the focus is brought back into
  // range.
  clamp_focus();
}

std::string PairList::get_text(std::int32_t line) {
  qx::DataPair pair;
  // With no stream, or a record that cannot be read whole, the line is drawn empty.
  if (!state_.stream || !state_.stream->read_pair(line, pair)) return {};
  return PairLine(line, pair);
}

void PairList::modify() {
  if (!state_.stream || state_.stream->pair_count() < 1 || focused_ < 0) return;
  ChangePair(state_, focused_);
  state_.stream->flush();
}

void PairList::handle_event(tui::Event& e) {
  LongListViewer::handle_event(e);
  // The base handler has already had the event; any left click then edits the focused pair and is
  // consumed.
  if (e.type == tui::EventType::MouseDown && (e.buttons & tui::kLeftButton)) {
    modify();
    e.clear();
    return;
  }
  if (e.type != tui::EventType::Command) return;
  switch (e.command) {
    case kCmdModifyPair:
      modify();
      break;
    case kCmdAddPair:
      AddPair(state_);
      if (state_.stream) state_.stream->flush();
      state_.session.FitsDone = false;
      update_limit();
      break;
    case kCmdDeletePair:
      if (state_.stream && focused_ >= 0) DeletePair(state_, focused_);
      state_.session.FitsDone = false;
      update_limit();
      break;
    case kCmdAddLoop:
      AddLoop(state_, [this] { update_limit(); });
      if (state_.stream) state_.stream->flush();
      state_.session.FitsDone = false;
      break;
    default:
      return;
  }
  e.clear();
}

DataWindow::DataWindow(const tui::Rect& bounds, ShellState& state)
    : Window(bounds, state.stream ? state.stream->name() : state.DataFileName),
      vbar_(tui::Rect{bounds.width() - 1, 1, bounds.width(), bounds.height() - 1}),
      hbar_(tui::Rect{1, bounds.height() - 1, bounds.width() - 1, bounds.height()}),
      list_(tui::Rect{1, 1, bounds.width() - 1, bounds.height() - 1}, &hbar_, &vbar_, state) {
  flags = {false, false, false, false};
  set_shadow(false);
  help_ctx = kHcDataWindow;
  grow_mode = tui::kGrowHiX | tui::kGrowHiY;
  insert(vbar_);
  insert(hbar_);
  insert(list_);
  list_.update_limit();
}

}  // namespace shell
