#pragma once
// The SDL window: shows the screen in use scaled by the largest whole
// factor that fits the display (the 640x400 text screen centred in the
// 640x480 area), and turns keyboard events into KeyCodes. Closing the
// window gives Esc, which every page and the viewer take as "leave".

#include <memory>
#include <string>

#include "gfx/backend.h"
#include "gfx/sdl_keys.h"


namespace gfx {

class SdlBackend : public Backend {
 public:
  // Starts SDL's video and creates the (hidden) window; a failure is one
  // line to show the user.
  static base::Result<std::unique_ptr<SdlBackend>> Open(const std::string& title, const DisplaySettings& display);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  void Show(const Surface& frame) override;
  void Poll(std::vector<KeyCode>& keys) override;
  void Wait(const Surface& frame, std::vector<KeyCode>& keys) override;
  void Hide() override;

  int Scale() const { return scale_; }

 private:
  SdlBackend() = default;
  void Handle(const SDL_Event& event, std::vector<KeyCode>& keys);
  void Present();

  SDL_Window* window_ = nullptr;
  SDL_Surface* canvas_ = nullptr;  // the scaled picture, 32-bit
  int scale_ = 1;
  bool visible_ = false;
  Surface last_{kScreenWidth, kScreenHeight};
  SdlKeyTranslator translator_;
};

}  // namespace gfx
