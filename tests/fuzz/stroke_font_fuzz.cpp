// Stroke font files: a font or a FontError, and a font's glyphs usable.
#include <cstdint>
#include <string_view>

#include "gfx/stroke_font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    // Parse must either return a font or throw FontError; any other exception escapes and ends the
    // fuzz run as a crash.
    const gfx::StrokeFont font = gfx::StrokeFont::Parse(text, "fuzz.jhf");
    // Every value read is summed into a volatile sink, so each accessor and every stroke point
    // must actually be read.
    long sum = font.CapHeight() + font.DescentBottom();
    for (int c = 0; c < 256; ++c) {
      const gfx::StrokeGlyph* glyph = font.Glyph(static_cast<unsigned char>(c));
      // Characters the font does not define give null and are skipped.
      if (glyph == nullptr) continue;
      sum += glyph->Advance();
      for (const auto& stroke : glyph->strokes)
        for (const gfx::StrokePoint& p : stroke) sum += p.x + p.y;
    }
    volatile long sink = sum;
    (void)sink;
  } catch (const gfx::FontError&) {
  }
  return 0;
}
