#include "shell/pair_editing.h"

#include "fit/fit_results.h"
#include "numerics/user_number.h"
#include "shell/commands.h"
#include "shell/pair_dialog.h"
#include "shell/pair_text.h"
#include "shell/work_file.h"
#include "tui/application.h"
#include "tui/message_box.h"

namespace shell {

namespace {

void ReportWriteFailure(const ShellState& state) {
  tui::MessageBox("Could not write to " + state.stream->name() + ": " + state.stream->error(),
                  tui::mb::kError | tui::mb::kOk);
}

}  // namespace

bool ChangePair(ShellState& state, std::int64_t index) {
  if (!state.stream) return false;
  qx::DataPair old;
  if (!state.stream->read_pair(index, old)) return false;
  const std::string x_text = EditText(old.x), y_text = EditText(old.y);
  PairDialog dialog("Change Pair:", kHcModifyPair, x_text, y_text);
  dialog.require_numbers();
  if (tui::App()->exec_view(dialog) != tui::cmd::Ok) return false;
  if (dialog.x_text() == x_text && dialog.y_text() == y_text) return false;
  const auto x = qx::ParseUserReal(dialog.x_text());
  const auto y = qx::ParseUserReal(dialog.y_text());
  if (!x || !y) return false;
  qx::FitsDone = false;
  if (!state.stream->write_pair(index, {*x, *y})) ReportWriteFailure(state);
  return true;
}

int AddPair(ShellState& state) {
  PairDialog dialog("Add Pair:", kHcAddPair);
  dialog.require_numbers();
  const int result = tui::App()->exec_view(dialog);
  if (result != tui::cmd::Ok) return tui::cmd::Cancel;
  const auto x = qx::ParseUserReal(dialog.x_text());
  const auto y = qx::ParseUserReal(dialog.y_text());
  if (x && y && state.stream && !state.stream->append({*x, *y})) ReportWriteFailure(state);
  return result;
}

void AddLoop(ShellState& state, const std::function<void()>& after_each) {
  while (AddPair(state) != tui::cmd::Cancel) {
    if (after_each) after_each();
  }
  if (after_each) after_each();
}

void DeletePair(ShellState& state, std::int64_t index) {
  qx::FitsDone = false;
  if (!state.stream) return;
  WorkFile work;
  const std::string failure = WriteWorkFileWithout(state.stream->name(), index, work);
  if (!failure.empty()) {
    tui::MessageBox("Could not delete the pair: " + failure + ". The data file was not changed.",
                    tui::mb::kError | tui::mb::kOk);
    return;
  }
  CommitWorkFile(state, work);
}

}  // namespace shell
