#pragma once
// Reduce: every x of the loaded data file multiplied by one constant and
// every y by another. The new pairs go to the work file, which takes the
// data file's place only when it is complete.

#include <string>

#include "shell/shell_state.h"

namespace shell {

// The whole command: the warning, the "Multiply Constants:" dialog, the
// checks of both constants, the copy and the commit. Clears FitsDone when
// the data changed.
void ReduceCommand(ShellState& state);

struct ScaledCopy {
  enum class Status { kDone, kCannotRead, kCannotCreate, kOutOfSpace };
  Status status = Status::kDone;
  std::string reason;  // what the system said, for the message
};

class WorkFile;

// Writes the pairs of `data_file`, x × kx and y × ky, to `work`, reading
// `block_pairs` records at a time.
ScaledCopy WriteScaledWorkFile(const std::string& data_file, long double kx, long double ky, int block_pairs,
                               WorkFile& work);

}  // namespace shell
