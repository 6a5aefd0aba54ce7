/*
 * Replays a parsed key script to the program, one key per Wait, and after the script gives
 * alternating Esc/Enter answers up to a limit before throwing KeyScriptEnded. Each Wait first
 * records the frame being waited on, as a numbered PNG in the output directory plus an index line
 * naming the key that answers it. FromFiles builds the backend from a script file and prepares the
 * directory.
 */
#include "gfx/headless_backend.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "gfx/key_names.h"
#include "gfx/png_io.h"

namespace gfx {

HeadlessBackend::HeadlessBackend(std::vector<KeyCode> script, std::string out_dir, int extra_keys)
    : script_(std::move(script)), out_dir_(std::move(out_dir)), extra_keys_(extra_keys) {}

base::Result<std::unique_ptr<HeadlessBackend>> HeadlessBackend::FromFiles(const std::string& script_path,
                                                                          const std::string& out_dir) {
  std::ifstream in(script_path, std::ios::binary);
  if (!in) return base::Error("cannot read the key script " + script_path);
  std::ostringstream text;
  text << in.rdbuf();
  base::Result<std::vector<KeyCode>> keys = ParseKeyScript(text.str(), script_path);
  if (!keys) return keys.failure();
  if (!out_dir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(out_dir, ec);
    if (!std::filesystem::is_directory(out_dir))
      return base::Error("cannot create the picture directory " + out_dir +
                         (ec ? ": " + ec.message() : std::string()));
    // Truncates the index so that it lists only this run's frames.
    std::ofstream(out_dir + "/frames.txt", std::ios::trunc);
  }
  return std::make_unique<HeadlessBackend>(std::move(keys).value(), out_dir);
}

KeyCode HeadlessBackend::NextKey() {
  if (next_ < script_.size()) return script_[next_++];
  if (extra_given_ >= extra_keys_) throw KeyScriptEnded();
  // Esc comes first and then they alternate: with extra_keys 3 the answers are Esc, Enter, Esc,
  // and the next call throws.
  return (extra_given_++ % 2 == 0) ? keys::Esc : keys::Enter;
}

void HeadlessBackend::Record(const Surface& frame, KeyCode next) {
  // Counted before the directory check, so the numbering follows every Wait whether or not
  // pictures are written.
  ++frames_;
  if (out_dir_.empty()) return;
  char name[32];
  std::snprintf(name, sizeof name, "frame-%04d.png", frames_);
  try {
    WritePng(out_dir_ + "/" + name, frame);
    std::ofstream index(out_dir_ + "/frames.txt", std::ios::app);
    index << name << ' ' << KeyName(next) << '\n';
  } catch (const std::exception& e) {
    // The run goes on without pictures rather than stopping the program.
    if (!reported_write_error_) std::cerr << "qx515: cannot write a headless picture: " << e.what() << '\n';
    // Only the first write failure is printed; later ones are silent.
    reported_write_error_ = true;
  }
}

void HeadlessBackend::Wait(const Surface& frame, std::vector<KeyCode>& keys) {
  const KeyCode key = NextKey();
  // The picture is recorded before its key is handed back, so each index line pairs a frame with
  // the key that answers it.
  Record(frame, key);
  keys.push_back(key);
}

}  // namespace gfx
