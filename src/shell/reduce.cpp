/*
 * Implements Reduce. The constants come from a PairDialog, and the data file is copied block by
 * block into the work file with each x and y multiplied. A complete copy is committed in the data
 * file's place, but only after an undo copy is kept. WriteScaledWorkFile reports its outcome as a
 * ScaledCopy status, which ScaledCopyMessage turns into the text of the error box.
 */
#include "shell/reduce.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "data/data_file.h"
#include "fit/fit_results.h"
#include "numerics/user_number.h"
#include "shell/change_guard.h"
#include "shell/commands.h"
#include "shell/data_window.h"
#include "shell/pair_dialog.h"
#include "shell/pair_text.h"
#include "shell/work_file.h"
#include "sys/fd_io.h"
#include "tui/application.h"
#include "tui/message_box.h"

namespace shell {

namespace {

// Blocks stay within the 64 KB work buffer of 3,251 pairs.
constexpr int kMaxBlockPairs = 3250;

void Error(const std::string& text) { tui::MessageBox(text, tui::mb::kError | tui::mb::kOk); }

std::string ScaledCopyMessage(const ScaledCopy& copy, const std::string& data_file) {
  switch (copy.status) {
    case ScaledCopy::Status::kOutOfSpace: return "Out of disk space (" + copy.reason + ").";
    case ScaledCopy::Status::kCannotRead: return "Could not read " + data_file + ": " + copy.reason + ".";
    case ScaledCopy::Status::kCannotCreate:
      return "Could not create the work file " + copy.reason + ".";
    case ScaledCopy::Status::kOverflow:
      return "Pair " + std::to_string(copy.pair) + " multiplied by these constants is too large for a data file.";
    case ScaledCopy::Status::kDone: break;
  }
  return {};
}

}  // namespace

ScaledCopy WriteScaledWorkFile(const std::string& data_file, long double kx, long double ky, int block_pairs,
                               WorkFile& work) {
  using Status = ScaledCopy::Status;
  // Out-of-range sizes are pulled into 1..3250: 0 or a negative count reads one pair at a time,
  // and 5000 reads 3250.
  const std::size_t block = static_cast<std::size_t>(std::clamp(block_pairs, 1, kMaxBlockPairs));
  // A work file that did not open is reported before the data file is even opened.
  if (work.fd() < 0) return {Status::kCannotCreate, work.error()};
  try {
    // The outer catch covers a reader that cannot open. The inner one covers failed reads, so the
    // work file is still closed.
    qx::DataFileReader reader(data_file);
    std::vector<qx::DataPair> pairs(block);
    std::vector<unsigned char> bytes(block * qx::kPairBytes);
    ScaledCopy result;
    std::int64_t done = 0;
    try {
      std::size_t k = 0;
      // A short block ends the copy. A file holding an exact multiple of the block size ends after
      // one more read that yields 0.
      do {
        k = reader.ReadBlock(pairs);
        for (std::size_t i = 0; i < k; ++i) {
          const qx::DataPair old = pairs[i];
          pairs[i].x = pairs[i].x * kx;
          pairs[i].y = pairs[i].y * ky;
          // A value lost to infinity cannot be scaled back: refuse, naming it.
          if ((std::isinf(pairs[i].x) && !std::isinf(old.x)) || (std::isinf(pairs[i].y) && !std::isinf(old.y))) {
            // The pair number counts from 1 over the whole file. With 3250-pair blocks, i = 4 in
            // the second block gives 3250 + 4 + 1 = 3255.
            result = {Status::kOverflow, "", done + static_cast<std::int64_t>(i) + 1};
            break;
          }
          qx::EncodePair(pairs[i], bytes.data() + i * qx::kPairBytes);
        }
        if (result.status != Status::kDone) break;
        done += static_cast<std::int64_t>(k);
        // Only the k pairs just encoded are written.
        if (!sys::WriteAll(work.fd(), bytes.data(), k * qx::kPairBytes)) {
          result = {Status::kOutOfSpace, std::strerror(errno)};
          break;
        }
      } while (k == block);
    } catch (const qx::DataFileError& e) {
      result = {Status::kCannotRead, e.reason()};
    }
    // Close runs on every path. Its failure counts only when nothing failed earlier, so the first
    // error is the one reported.
    if (!work.Close() && result.status == Status::kDone) result = {Status::kOutOfSpace, std::strerror(errno)};
    return result;
  } catch (const qx::DataFileError& e) {
    return {Status::kCannotRead, e.reason()};
  }
}

void ReduceCommand(ShellState& state) {
  if (state.DataFileName.empty() || !state.stream || !MayChangeDataFile(state)) return;
  if (tui::MessageBox("This will directly modify the data file, continue?",
                      tui::mb::kWarning | tui::mb::kOk | tui::mb::kCancel) != tui::cmd::Ok)
    return;
  PairDialog dialog("Multiply Constants:", kHcReduce);
  if (state.app->exec_view(dialog) != tui::cmd::Ok) return;
  const auto kx = qx::ParseUserReal(dialog.x_text());
  const auto ky = qx::ParseUserReal(dialog.y_text());
  if (!kx || !ky) {
    Error("Invalid Constant");
    return;
  }
  // Zero parses as a number but is refused, since every scaled value would become zero.
  if (*kx == 0 || *ky == 0) {
    Error("Multiply by Zero");
    return;
  }
  // Every change is on disk already; the copy reads the file by name.
  state.stream->flush();
  const std::string data_file = state.stream->name();
  WorkFile work;
  const ScaledCopy copy = WriteScaledWorkFile(data_file, *kx, *ky, state.session.CurrentBlockPairs, work);
  if (copy.status != ScaledCopy::Status::kDone) {
    Error(ScaledCopyMessage(copy, data_file) + " The data file was not changed.");
    return;
  }
  // The file is checked again after the dialog and the copy. The undo copy is kept before the
  // commit, and if any step fails the work file is not committed.
  if (!MayChangeDataFile(state) || !KeepUndoCopy(state) || !CommitWorkFile(state, work)) return;
  state.session.FitsDone = false;
  // The data window's list takes its limit again from the replaced file.
  if (state.window) state.window->list().update_limit();
}

}  // namespace shell
