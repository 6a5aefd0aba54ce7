#pragma once
// How a fitting run reports progress and learns of a break request, without
// knowing what kind of screen (if any) shows it.

#include <cstdint>
#include <string>

namespace qx {

class FitProgress {
 public:
  virtual ~FitProgress() = default;

  // Once, before the first pass opens the file.
  virtual void RunStarted(const std::string& /*file_name*/) {}
  // A pass over `pairs` records in blocks of `block_pairs` begins (phase 1 or 2).
  virtual void PhaseStarted(int /*phase*/, std::int32_t /*pairs*/, int /*block_pairs*/) {}
  // After each block: `percent` is the text "37.5 %" for the records read so far.
  virtual void BlockDone(int /*phase*/, const std::string& /*percent*/) {}
  // The pass ended, normally or by abort; a window opened for it closes here.
  virtual void PhaseEnded(int /*phase*/) {}
  // Polled once per block: true when the user asked to stop (and forget it).
  virtual bool TakeBreakRequest() { return false; }
};

// The progress text of a pass: 100 * read / pairs with one decimal, then " %".
std::string ProgressPercent(std::int64_t read, std::int32_t pairs);

}  // namespace qx
