#pragma once
// The back end without a display: keys from a script, pictures to files
// (behaviour documented in backend.h).

#include <cstdio>
#include <string>
#include <vector>

#include "gfx/backend.h"

namespace gfx {

class HeadlessBackend : public Backend {
 public:
  static constexpr int kDefaultExtraKeys = 1000;

  // `out_dir` empty: no pictures are written. `extra_keys`: how many Esc/
  // Enter answers follow the script before Wait throws KeyScriptEnded.
  HeadlessBackend(std::vector<KeyCode> script, std::string out_dir, int extra_keys = kDefaultExtraKeys);

  // Reads and parses the script and prepares `out_dir`; a failure names the
  // file and the problem.
  static base::Result<std::unique_ptr<HeadlessBackend>> FromFiles(const std::string& script_path,
                                                                  const std::string& out_dir);

  void Show(const Surface&) override {}
  bool Scripted() const override { return true; }
  void Poll(std::vector<KeyCode>&) override {}
  void Wait(const Surface& frame, std::vector<KeyCode>& keys) override;

  int FramesWritten() const { return frames_; }

 private:
  KeyCode NextKey();
  void Record(const Surface& frame, KeyCode next);

  std::vector<KeyCode> script_;
  std::size_t next_ = 0;
  std::string out_dir_;
  int extra_keys_;
  int extra_given_ = 0;
  int frames_ = 0;
  bool reported_write_error_ = false;
};

}  // namespace gfx
