/*
 * Implements the window back end on SDL. Open picks the video driver and creates a hidden window
 * sized by a whole-number scale, plus an off-screen ARGB surface. Show stores the frame, and
 * Present scales it into that surface and copies it to the window. Poll and Wait feed SDL events
 * through Handle, which turns a close into Esc, repaints on exposure and passes everything else to
 * the key translator; EndBatch closes each batch.
 */
#include "gfx/sdl_backend.h"

#include <SDL.h>

#include <algorithm>

namespace gfx {
namespace {

const char* const kNoDisplay =
    "no display for the graphics window (DISPLAY is not set); "
    "set QX515_HEADLESS=<key script> to run without one";

}  // namespace

base::Result<std::unique_ptr<SdlBackend>> SdlBackend::Open(const std::string& title,
                                                          const DisplaySettings& display) {
  // Left to itself SDL falls back to an invisible off-screen window when
  // there is no display, and probing for Wayland prints to the terminal
  // the shell is using; so the driver is chosen here unless the user did.
  if (!display.driver_chosen) {
    // With no driver chosen and no display at all, Open fails early with instructions, instead of
    // letting SDL fall back to an off-screen window.
    if (!display.x11 && !display.wayland) return base::Error(kNoDisplay);
    // Only X11 is forced; when Wayland is present, SDL chooses for itself.
    if (!display.wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    base::Error error(std::string("cannot open the graphics window: ") + SDL_GetError());
    // SDL's initialisation is undone here because no backend exists yet, so no destructor will
    // run.
    SDL_Quit();
    return error;
  }
  std::unique_ptr<SdlBackend> b(new SdlBackend());
  SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  // The scale is the largest whole number that fits the usable area both ways, and at least 1: an
  // area three screens wide but only two high gives 2.
  b->scale_ = std::max(1, std::min(usable.w / kScreenWidth, usable.h / kScreenHeight));
  const int w = kScreenWidth * b->scale_, h = kScreenHeight * b->scale_;
  // The window is created hidden; the first Show makes it visible.
  b->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_HIDDEN);
  if (b->window_) b->canvas_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // Returning here destroys b, whose destructor frees whichever of the two was made.
  if (!b->window_ || !b->canvas_) return base::Error(std::string("cannot open the graphics window: ") + SDL_GetError());
  SDL_StartTextInput();
  return b;
}

SdlBackend::~SdlBackend() {
  if (canvas_) SDL_FreeSurface(canvas_);
  if (window_) {
    SDL_StopTextInput();
    SDL_DestroyWindow(window_);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

void SdlBackend::Show(const Surface& frame) {
  last_ = frame;
  if (!visible_) {
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    visible_ = true;
  }
  Present();
}

void SdlBackend::Present() {
  Uint32 colors[kPaletteSize];
  for (int i = 0; i < kPaletteSize; ++i)
    colors[i] = SDL_MapRGB(canvas_->format, kVgaPalette[i].r, kVgaPalette[i].g, kVgaPalette[i].b);
  SDL_FillRect(canvas_, nullptr, colors[0]);
  const int k = scale_;
  const int w = std::min(last_.Width(), kScreenWidth), h = std::min(last_.Height(), kScreenHeight);
  // A frame shorter than the screen is centred vertically, while a narrower one sits at the left;
  // colour 0 fills the rest.
  const int top = (kScreenHeight - h) / 2 * k;
  SDL_LockSurface(canvas_);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(canvas_->pixels) + (top + y * k) * canvas_->pitch);
    // Each pixel is widened to k copies in the first scaled row, and that row is then copied to
    // the next k - 1 rows.
    for (int x = 0; x < w; ++x) std::fill_n(row + x * k, k, colors[last_.At(x, y)]);
    for (int r = 1; r < k; ++r)
      std::copy_n(row, w * k, reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(row) + r * canvas_->pitch));
  }
  SDL_UnlockSurface(canvas_);
  // Without a window surface the picture stays in canvas_ only.
  if (SDL_Surface* target = SDL_GetWindowSurface(window_)) {
    SDL_BlitSurface(canvas_, nullptr, target, nullptr);
    SDL_UpdateWindowSurface(window_);
  }
}

void SdlBackend::Handle(const SDL_Event& event, std::vector<KeyCode>& keys) {
  if (event.type == SDL_QUIT) {
    // Closing the window is delivered as an Esc key.
    keys.push_back(keys::Esc);
  } else if (event.type == SDL_WINDOWEVENT && visible_ &&
             (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
    // The last shown frame is repainted, but only while the window is visible.
    Present();
  } else {
    translator_.Feed(event, keys);
  }
}

void SdlBackend::Poll(std::vector<KeyCode>& keys) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event, keys);
  translator_.EndBatch(keys);
}

void SdlBackend::Wait(const Surface& frame, std::vector<KeyCode>& keys) {
  Show(frame);
  const std::size_t before = keys.size();
  while (keys.size() == before) {
    SDL_Event event;
    // The 200 ms timeout makes sure EndBatch is still called at least that often when no events
    // arrive.
    if (SDL_WaitEventTimeout(&event, 200)) {
      Handle(event, keys);
      while (SDL_PollEvent(&event)) Handle(event, keys);
    }
    translator_.EndBatch(keys);
  }
}

void SdlBackend::Hide() {
  // Clearing visible_ makes the next Show show and raise the window again.
  if (visible_) SDL_HideWindow(window_);
  visible_ = false;
}

}  // namespace gfx
