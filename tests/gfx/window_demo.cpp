// A tiny program on the real window for the end-to-end test: it shows the
// last key's code as a row of 16 blocks (bit 15 first; white = 1, blue =
// 0) under a red square, Tab switches between the graphics and the text
// screen, Esc ends it. Each key read is also printed on standard output.

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "gfx/backend.h"
#include "gfx/key_names.h"
#include "gfx/screen.h"

namespace {

void DrawGraphics(gfx::Screen& s, gfx::KeyCode last) {
  gfx::Canvas& c = s.Graphics();
  c.ClearDevice();
  c.Pixels().FillRect(0, 0, 31, 31, gfx::color::Red);
  for (int bit = 0; bit < 16; ++bit) {
    const bool on = (last >> (15 - bit)) & 1;
    c.Pixels().FillRect(64 + 32 * bit, 100, 64 + 32 * bit + 31, 131, on ? gfx::color::White : gfx::color::Blue);
  }
  c.SetColor(gfx::color::Yellow);
  c.SetTextStyle(gfx::FontId::Triplex, gfx::TextDirection::Horizontal, 4);
  c.OutTextXY(64, 40, "Last key: " + gfx::KeyName(last));
  c.SetLineStyle(gfx::LineStyle::Solid, 0, gfx::kThickWidth);
  c.Circle(320, 300, 80);
}

void DrawText(gfx::Screen& s, gfx::KeyCode last) {
  gfx::TextScreen& t = s.Text();
  t.TextBackground(gfx::color::Blue);
  t.TextColor(gfx::color::Yellow);
  t.ClrScr();
  t.GotoXY(3, 3);
  t.Write("Last key: " + gfx::KeyName(last));
}

}  // namespace

int main() {
  std::shared_ptr<const gfx::Fonts> fonts;
  try {
    fonts = std::make_shared<const gfx::Fonts>(gfx::LoadFonts());
  } catch (const gfx::FontError& e) {
    std::cout << "ERROR REGISTERING FONT:" << e.what() << std::endl;
    return 1;
  }
  // A window on the display the test started; nothing else.
  gfx::DisplaySettings display;
  const char* name = std::getenv("DISPLAY");
  display.x11 = name != nullptr && *name != '\0';
  base::Result<std::unique_ptr<gfx::Backend>> opened = gfx::OpenBackend("Varnoquil gfx demo", display);
  if (!opened) {
    std::cerr << "gfx_window_demo: " << opened.error() << std::endl;
    return 2;
  }
  gfx::Screen screen(std::move(opened).value(), fonts);
  screen.SetGraphMode();
  gfx::KeyCode last = 0;
  for (;;) {
    if (screen.InGraphMode())
      DrawGraphics(screen, last);
    else
      DrawText(screen, last);
    const gfx::KeyCode k = screen.ReadKeyCode();
    std::printf("%04X %s\n", k, gfx::KeyName(k).c_str());
    std::fflush(stdout);
    if (k == gfx::keys::Esc) break;
    if (k == gfx::keys::Tab) {
      if (screen.InGraphMode())
        screen.RestoreCrtMode();
      else
        screen.SetGraphMode();
    }
    last = k;
  }
  return 0;
}
