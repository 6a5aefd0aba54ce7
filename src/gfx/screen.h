#pragma once
// The viewer's screen: the graphics screen, the text screen and the
// keyboard over one back end.
//
// Contract
// - One of the two screens is in use at a time; it is what the back end
//   shows. The program starts in text mode.
// - SetGraphMode puts the graphics screen in use, cleared, with every
//   drawing setting at its default (Canvas::Reset). RestoreCrtMode puts the
//   text screen in use, blank, in its start state (TextScreen::Reset), as
//   entering a video mode clears the screen.
// - Keys wait in a type-ahead buffer of kTypeAhead keys (further keys are
//   dropped, as on the PC). KeyPressed never blocks; ReadKeyCode and
//   WaitForKey show the screen in use and block until a key is there. The
//   headless back end gives its next script key only when the program
//   blocks, so drawing loops that poll KeyPressed are never cut short by
//   the script.
// - While the program draws without waiting, the window is refreshed when
//   it polls the keyboard (at most every 40 ms).

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "gfx/backend.h"
#include "gfx/canvas.h"
#include "gfx/fonts.h"
#include "gfx/keys.h"
#include "gfx/text_screen.h"

namespace gfx {

class Screen {
 public:
  static constexpr std::size_t kTypeAhead = 64;

  Screen(std::unique_ptr<Backend> backend, std::shared_ptr<const Fonts> fonts);

  void SetGraphMode();
  void RestoreCrtMode();
  bool InGraphMode() const { return graphics_; }

  Canvas& Graphics() { return canvas_; }
  TextScreen& Text() { return text_; }

  bool KeyPressed();
  KeyCode ReadKeyCode();
  // Blocks until a key is waiting; the key stays in the buffer.
  void WaitForKey();
  // Waits until a key is waiting (true; it stays in the buffer), `limit` has
  // passed or `stop` (polled meanwhile, may be empty) says so (false). With
  // scripted keys it waits for the script's next key, as WaitForKey does.
  bool WaitForKeyFor(std::chrono::milliseconds limit, const std::function<bool()>& stop);
  bool Scripted() const { return backend_->Scripted(); }
  // Empties the type-ahead buffer, keys that have arrived but were not yet
  // collected included.
  void FlushKeyboard();

  // Reads a line on the text screen at the cursor, echoing it: printable
  // characters are added up to `max_length`, Backspace and Del remove the
  // last one, Esc empties the line, Enter ends it (the cursor then goes to
  // the start of the next line). Other keys are ignored.
  std::string ReadLine(std::size_t max_length);

  // Lets the display go (the window hides until the screen is next shown).
  void ReleaseDisplay() { backend_->Hide(); }

  // The picture of the screen in use.
  Surface Frame() const;

 private:
  void Collect(std::vector<KeyCode>& arrived);

  std::unique_ptr<Backend> backend_;
  std::shared_ptr<const Fonts> fonts_;
  Canvas canvas_;
  TextScreen text_;
  bool graphics_ = false;
  std::deque<KeyCode> buffer_;
  std::chrono::steady_clock::time_point last_poll_{}, last_show_{};
};

}  // namespace gfx
