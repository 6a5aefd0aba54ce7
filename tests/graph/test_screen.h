#pragma once
// A viewer screen for tests: keys are handed over in groups, one group each
// time the program waits, and the picture at every wait is kept. A group
// of several keys leaves the later ones waiting in the type-ahead buffer,
// which is how a key "pressed during a redraw" is simulated. When the
// groups run out, Esc is given, so no test can hang.

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "gfx/backend.h"
#include "gfx/fonts.h"
#include "gfx/keys.h"
#include "gfx/screen.h"

namespace graph::testing {

inline std::shared_ptr<const gfx::Fonts> TestFonts() {
  static const auto fonts = std::make_shared<const gfx::Fonts>(gfx::LoadFonts());
  return fonts;
}

class GroupBackend : public gfx::Backend {
 public:
  using Frames = std::vector<gfx::Surface>;
  // `frames` may be null when only `at_wait` is wanted.
  GroupBackend(std::vector<std::vector<gfx::KeyCode>> groups, std::shared_ptr<Frames> frames)
      : groups_(std::move(groups)), frames_(std::move(frames)) {}
  // Called at every wait, before the next group is handed over.
  std::function<void()> at_wait;

  void Show(const gfx::Surface&) override {}
  void Poll(std::vector<gfx::KeyCode>&) override {}
  void Wait(const gfx::Surface& frame, std::vector<gfx::KeyCode>& keys) override {
    if (frames_) frames_->push_back(frame);
    if (at_wait) at_wait();
    if (next_ < groups_.size()) {
      const auto& g = groups_[next_++];
      keys.insert(keys.end(), g.begin(), g.end());
      return;
    }
    if (++extra_ > 100) throw std::runtime_error("the program keeps waiting for keys");
    keys.push_back(gfx::keys::Esc);
  }

 private:
  std::vector<std::vector<gfx::KeyCode>> groups_;
  std::size_t next_ = 0;
  int extra_ = 0;
  std::shared_ptr<Frames> frames_;
};

// A screen fed with `groups`; the pictures shown at each wait go to `frames`.
struct TestScreen {
  using Frames = GroupBackend::Frames;
  explicit TestScreen(std::vector<std::vector<gfx::KeyCode>> groups = {})
      : frames(std::make_shared<GroupBackend::Frames>()),
        screen(std::make_unique<GroupBackend>(std::move(groups), frames), TestFonts()) {}

  // Each key its own group: typed one after another.
  static std::vector<std::vector<gfx::KeyCode>> Typed(const std::vector<gfx::KeyCode>& keys) {
    std::vector<std::vector<gfx::KeyCode>> groups;
    for (gfx::KeyCode k : keys) groups.push_back({k});
    return groups;
  }

  std::shared_ptr<GroupBackend::Frames> frames;
  gfx::Screen screen;
};

}  // namespace graph::testing
