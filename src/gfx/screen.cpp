/*
 * Connects one back end to a graphics canvas, a text screen and a type-ahead buffer. Keys go from
 * the back end's Poll or Wait into Collect, which fills buffer_, and readers take them from there.
 * Showing is tied to input: KeyPressed repaints on a timer, and the blocking waits pass Frame(),
 * the picture of whichever screen graphics_ selects.
 */
#include "gfx/screen.h"

#include <thread>

#include "gfx/text_render.h"

namespace gfx {
namespace {
constexpr auto kPollInterval = std::chrono::milliseconds(5);
constexpr auto kShowInterval = std::chrono::milliseconds(40);
}  // namespace

Screen::Screen(std::unique_ptr<Backend> backend, std::shared_ptr<const Fonts> fonts)
    : backend_(std::move(backend)), fonts_(std::move(fonts)), canvas_(fonts_.get()) {}

void Screen::SetGraphMode() {
  canvas_.Reset();
  canvas_.ClearDevice();
  graphics_ = true;
}

void Screen::RestoreCrtMode() {
  text_.Reset();
  graphics_ = false;
}

Surface Screen::Frame() const {
  if (graphics_) return canvas_.Pixels();
  return RenderTextScreen(text_, fonts_->console);
}

void Screen::Collect(std::vector<KeyCode>& arrived) {
  for (KeyCode k : arrived)
    if (buffer_.size() < kTypeAhead) buffer_.push_back(k);
  arrived.clear();
}

bool Screen::KeyPressed() {
  if (!buffer_.empty()) return true;
  const auto now = std::chrono::steady_clock::now();
  // A call within 5 ms of the last poll returns false without asking the back end, even if keys
  // have arrived.
  if (now - last_poll_ < kPollInterval) return false;
  last_poll_ = now;
  // A repaint happens only when 40 ms have passed since the last show, so a drawing loop that
  // polls often is shown at that rate.
  if (now - last_show_ >= kShowInterval) {
    backend_->Show(Frame());
    last_show_ = now;
  }
  std::vector<KeyCode> arrived;
  backend_->Poll(arrived);
  Collect(arrived);
  return !buffer_.empty();
}

void Screen::WaitForKey() {
  while (buffer_.empty()) {
    std::vector<KeyCode> arrived;
    backend_->Wait(Frame(), arrived);
    // Wait has just shown the frame; resetting the time keeps KeyPressed from repainting again at
    // once.
    last_show_ = std::chrono::steady_clock::now();
    Collect(arrived);
  }
}

bool Screen::WaitForKeyFor(std::chrono::milliseconds limit, const std::function<bool()>& stop) {
  if (Scripted()) {
    WaitForKey();
    return true;
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!KeyPressed()) {
    if ((stop && stop()) || std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

KeyCode Screen::ReadKeyCode() {
  WaitForKey();
  const KeyCode k = buffer_.front();
  buffer_.pop_front();
  return k;
}

void Screen::FlushKeyboard() {
  std::vector<KeyCode> arrived;
  // Keys the back end already holds are drained first, so that they are discarded along with the
  // buffer.
  backend_->Poll(arrived);
  buffer_.clear();
}

std::string Screen::ReadLine(std::size_t max_length) {
  std::string line;
  for (;;) {
    const KeyCode k = ReadKeyCode();
    const std::uint8_t ch = CharOf(k);
    if (ch == '\r') {
      text_.Write("\r\n");
      return line;
    }
    // Del counts only as an extended key, with character 0.
    if (ch == '\b' || (ch == 0 && k == keys::Del)) {
      if (!line.empty()) {
        line.pop_back();
        text_.Write("\b \b");
      }
    } else if (ch == 0x1B) {
      for (; !line.empty(); line.pop_back()) text_.Write("\b \b");
    } else if (ch >= ' ' && ch != 0x7F && line.size() < max_length) {
      line.push_back(static_cast<char>(ch));
      text_.PutGlyphs(std::string(1, static_cast<char>(ch)));
    }
  }
}

}  // namespace gfx
