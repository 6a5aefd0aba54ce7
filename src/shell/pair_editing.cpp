#include "shell/pair_editing.h"

#include "fit/fit_results.h"
#include "numerics/user_number.h"
#include "shell/change_guard.h"
#include "shell/commands.h"
#include "shell/pair_dialog.h"
#include "shell/pair_text.h"
#include "shell/work_file.h"
#include "tui/application.h"
#include "tui/message_box.h"

namespace shell {

namespace {

void ReportWriteFailure(const ShellState& state, const base::Result<>& written) {
  tui::MessageBox("Could not write to " + state.stream->name() + ": " + written.error(),
                  tui::mb::kError | tui::mb::kOk);
}

// The value of a field of Change Pair. One left as shown keeps the pair's
// value even when its text cannot be read back (an infinity or NaN in the
// file), so changing the other field is not lost.
std::optional<long double> ValueOf(const std::string& typed, const std::string& shown, long double old) {
  const std::optional<long double> value = qx::ParseUserReal(typed);
  if (!value && typed == shown) return old;
  return value;
}

}  // namespace

bool ChangePair(ShellState& state, std::int64_t index) {
  if (!state.stream || !MayChangeDataFile(state)) return false;
  qx::DataPair old;
  if (!state.stream->read_pair(index, old)) return false;
  const std::string x_text = EditText(old.x), y_text = EditText(old.y);
  PairDialog dialog("Change Pair:", kHcModifyPair, x_text, y_text);
  dialog.require_numbers();
  if (state.app->exec_view(dialog) != tui::cmd::Ok) return false;
  if (dialog.x_text() == x_text && dialog.y_text() == y_text) return false;
  const auto x = ValueOf(dialog.x_text(), x_text, old.x);
  const auto y = ValueOf(dialog.y_text(), y_text, old.y);
  if (!x || !y) return false;
  // The file may have changed while the dialog was open.
  if (!MayChangeDataFile(state) || !KeepUndoCopy(state)) return false;
  state.session.FitsDone = false;
  if (const base::Result<> written = state.stream->write_pair(index, {*x, *y}); !written)
    ReportWriteFailure(state, written);
  return true;
}

int AddPair(ShellState& state) {
  if (state.stream && !MayChangeDataFile(state)) return tui::cmd::Cancel;
  PairDialog dialog("Add Pair:", kHcAddPair);
  dialog.require_numbers();
  const int result = state.app->exec_view(dialog);
  if (result != tui::cmd::Ok) return tui::cmd::Cancel;
  const auto x = qx::ParseUserReal(dialog.x_text());
  const auto y = qx::ParseUserReal(dialog.y_text());
  if (x && y && state.stream) {
    if (!MayChangeDataFile(state)) return tui::cmd::Cancel;
    // Undo cannot take back an addition: the copy would lose it.
    DropUndoCopy(state);
    if (const base::Result<> written = state.stream->append({*x, *y}); !written) ReportWriteFailure(state, written);
  }
  return result;
}

void AddLoop(ShellState& state, const std::function<void()>& after_each) {
  while (AddPair(state) != tui::cmd::Cancel) {
    if (after_each) after_each();
  }
  if (after_each) after_each();
}

void DeletePair(ShellState& state, std::int64_t index) {
  if (!state.stream || !MayChangeDataFile(state)) return;
  state.session.FitsDone = false;
  WorkFile work;
  const std::string failure = WriteWorkFileWithout(state.stream->name(), index, work);
  if (!failure.empty()) {
    tui::MessageBox("Could not delete the pair: " + failure + ". The data file was not changed.",
                    tui::mb::kError | tui::mb::kOk);
    return;
  }
  if (!KeepUndoCopy(state)) return;
  CommitWorkFile(state, work);
}

}  // namespace shell
