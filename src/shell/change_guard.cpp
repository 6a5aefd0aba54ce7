/*
 * The checks before any change of the loaded data file, and the single step of Undo. KeepUndoCopy
 * copies the whole file into a WorkFile kept in state.undo, with state.undo_of naming the file it
 * belongs to. UndoCommand restores that copy only while the name still matches the loaded stream
 * and MayChangeDataFile allows a change, then hands it to CommitWorkFile. DropUndoCopy clears both
 * fields together, so a copy never outlives its file name.
 */
#include "shell/change_guard.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "fit/fit_results.h"
#include "shell/commands.h"
#include "shell/data_window.h"
#include "shell/work_file.h"
#include "sys/fd_io.h"
#include "sys/safe_files.h"
#include "tui/application.h"
#include "tui/message_box.h"

namespace shell {

namespace {

// Copies the whole of `source` into `work`; "" on success.
std::string CopyWhole(const std::string& source, WorkFile& work) {
  // A WorkFile with no descriptor could not be created; its own error text is the failure.
  if (work.fd() < 0) return work.error();
  const base::Result<base::UniqueFd> opened = sys::OpenRegularFile(source, O_RDONLY);
  if (!opened) return opened.error();
  const int in = opened->get();
  std::string error;
  char buf[65536];
  // Reads by offset in 64 KiB blocks until a read returns nothing; the first failed read or write
  // stops the loop with the file's name and errno text.
  for (off_t at = 0;;) {
    const std::optional<std::size_t> got = sys::PreadFull(in, buf, sizeof buf, at);
    if (!got) {
      error = source + ": " + std::strerror(errno);
      break;
    }
    if (*got == 0) break;
    if (!sys::WriteAll(work.fd(), buf, *got)) {
      error = work.path() + ": " + std::strerror(errno);
      break;
    }
    at += static_cast<off_t>(*got);
  }
  // Close runs even after an error, but its failure is reported only when nothing failed before,
  // so the first cause is the one shown.
  if (!work.Close() && error.empty()) error = work.path() + ": " + std::strerror(errno);
  return error;
}

}  // namespace

bool MayChangeDataFile(ShellState& state) {
  if (!state.stream) return false;
  const std::string& name = state.stream->name();
  if (state.stream->read_only()) {
    tui::MessageBox(name + " is read-only: it can be viewed and fitted, but not changed.",
                    tui::mb::kError | tui::mb::kOk);
    return false;
  }
  // An empty string means unchanged; otherwise a phrase such as "was removed" that reads on after
  // the name.
  const std::string what = state.stream->changed_by_others();
  if (what.empty()) return true;
  const int answer = tui::MessageBox(name + " " + what +
                                         " since it was loaded; nothing was changed. Load it again?",
                                     tui::mb::kWarning | tui::mb::kYes | tui::mb::kNo);
  // The reload is queued as an event, not done here, and the change is refused either way.
  if (answer == tui::cmd::Yes) state.app->put_event(tui::Event::Command(kCmdReloadData));
  return false;
}

bool KeepUndoCopy(ShellState& state) {
  // The old copy goes first, so a failed copy leaves no stale copy for Undo.
  DropUndoCopy(state);
  if (!state.stream) return false;
  auto copy = std::make_shared<WorkFile>();
  const std::string failure = CopyWhole(state.stream->name(), *copy);
  if (failure.empty()) {
    state.undo = std::move(copy);
    state.undo_of = state.stream->name();
    return true;
  }
  // Without a copy, true only when the user answers Ok to changing the file anyway.
  return tui::MessageBox("No copy for Undo could be kept (" + failure + "). Change the data anyway?",
                         tui::mb::kWarning | tui::mb::kOk | tui::mb::kCancel) == tui::cmd::Ok;
}

void DropUndoCopy(ShellState& state) {
  state.undo.reset();
  state.undo_of.clear();
}

void UndoCommand(ShellState& state) {
  // The undo_of check keeps a copy of another file, loaded earlier, from being written over the
  // current one.
  if (!state.stream || !state.undo || state.undo_of != state.stream->name()) {
    tui::MessageBox("There is no change to undo.", tui::mb::kInformation | tui::mb::kOk);
    return;
  }
  if (!MayChangeDataFile(state)) return;
  // Moved out before DropUndoCopy resets the fields, so the copy lives through the commit while a
  // second Undo finds nothing.
  const std::shared_ptr<WorkFile> copy = std::move(state.undo);
  DropUndoCopy(state);
  // The fit results no longer belong to the restored data.
  state.session.FitsDone = false;
  CommitWorkFile(state, *copy);
  if (state.window) state.window->list().update_limit();
}

}  // namespace shell
