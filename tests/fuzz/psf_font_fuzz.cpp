// PSF console fonts, plain (Parse) and through the file reader, which also
// takes gzip-compressed files.
#include <cstdint>
#include <span>

#include "fuzz_file.h"
#include "gfx/bitmap_font.h"

namespace {

void Use(const gfx::BitmapFont& font) {
  unsigned sum = 0;
  for (int c = 0; c < 256; ++c)
    for (int y = 0; y < font.Height(); ++y)
      for (int x = 0; x < gfx::BitmapFont::kWidth; ++x) sum += font.Pixel(static_cast<unsigned char>(c), x, y);
  volatile unsigned sink = sum;
  (void)sink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    Use(gfx::BitmapFont::Parse(std::span<const std::uint8_t>(data, size), "fuzz.psf"));
  } catch (const gfx::FontError&) {
  }
  try {
    Use(gfx::BitmapFont::Load(fuzz::Scratch().Hold(data, size)));
  } catch (const gfx::FontError&) {
  }
  return 0;
}
