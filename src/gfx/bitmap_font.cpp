/*
 * Reads a PSF1 console font: Load reads the whole file through zlib, which passes plain files
 * through as they are, and Parse checks the header and keeps the row bytes of 256 glyphs.
 */
#include "gfx/bitmap_font.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace gfx {

BitmapFont BitmapFont::Parse(std::span<const std::uint8_t> bytes, const std::string& source) {
  if (bytes.size() < 4 || bytes[0] != 0x36 || bytes[1] != 0x04)
    throw FontError(source + ": not a PSF1 console font (bad magic number)");
  const int height = bytes[3];
  if (height == 0) throw FontError(source + ": glyph height is 0");
  // Only 256 glyphs are kept whatever the mode byte says; e.g. height 16 needs 4 + 4096 = 4100
  // bytes.
  const std::size_t needed = 4 + 256u * height;
  if (bytes.size() < needed)
    throw FontError(source + ": truncated: " + std::to_string(bytes.size()) + " bytes, 256 glyphs need " +
                    std::to_string(needed));
  BitmapFont font;
  font.height_ = height;
  font.bits_.assign(bytes.begin() + 4, bytes.begin() + static_cast<std::ptrdiff_t>(needed));
  return font;
}

BitmapFont BitmapFont::Load(const std::string& path) {
  // Cleared so that a failed gzopen which sets no errno reports "cannot open" instead of a stale
  // error.
  errno = 0;
  std::unique_ptr<gzFile_s, int (*)(gzFile)> file(gzopen(path.c_str(), "rb"), gzclose);
  if (!file) throw FontError(path + ": " + (errno ? std::strerror(errno) : "cannot open"));
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[16384];
  for (;;) {
    const int got = gzread(file.get(), chunk, sizeof chunk);
    if (got < 0) {
      int code = 0;
      const char* msg = gzerror(file.get(), &code);
      throw FontError(path + ": " + (code == Z_ERRNO ? std::strerror(errno) : msg));
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
    // Reading stops once more than 4 MiB (1 << 22 bytes) has arrived.
    if (bytes.size() > (1u << 22)) throw FontError(path + ": too large for a console font");
  }
  return Parse(bytes, path);
}

}  // namespace gfx
