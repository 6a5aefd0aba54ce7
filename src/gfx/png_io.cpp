/*
 * Writes a Surface as a 4-bit palette PNG with the VGA colours and reads such images back into a
 * Surface. libpng errors are turned into PngError by OnPngError, using the path handed in as
 * libpng's error pointer. WritePng writes to a ".part" file and renames it only once it is
 * complete; ReadPng rejects non-palette, interlaced and oversized images and indices above 15.
 */
#include "gfx/png_io.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace gfx {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports errors through longjmp by default; turning them into
// exceptions keeps destructors running.
[[noreturn]] void OnPngError(png_structp png, png_const_charp msg) {
  // The error pointer is the path string given when the libpng struct was created.
  const auto* path = static_cast<const std::string*>(png_get_error_ptr(png));
  throw PngError(*path + ": " + msg);
}
// Warnings are ignored.
void OnPngWarning(png_structp, png_const_charp) {}

std::vector<png_byte> PackRow(const Surface& s, int y) {
  // Two pixels share each byte, with the first in the high nibble: width 5 needs 3 bytes, and
  // pixels 1, 2 pack into 0x12.
  std::vector<png_byte> row((s.Width() + 1) / 2, 0);
  for (int x = 0; x < s.Width(); ++x) row[x / 2] |= static_cast<png_byte>(s.At(x, y) << ((x % 2) ? 0 : 4));
  return row;
}

}  // namespace

void WritePng(const std::string& path, const Surface& surface) {
  // The final path only ever receives a complete file, through the rename below.
  const std::string temp = path + ".part";
  {
    File file(std::fopen(temp.c_str(), "wb"));
    if (!file) throw PngError(path + ": " + std::strerror(errno));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, const_cast<std::string*>(&path),
                                              OnPngError, OnPngWarning);
    if (!png) throw PngError(path + ": out of memory");
    png_infop info = png_create_info_struct(png);
    // Declared after the file, so the libpng structs are destroyed on every exit before the file
    // is closed.
    struct Guard {
      png_structp* p;
      png_infop* i;
      ~Guard() { png_destroy_write_struct(p, i); }
    } guard{&png, &info};
    try {
      if (!info) throw PngError(path + ": out of memory");
      png_init_io(png, file.get());
      png_set_IHDR(png, info, surface.Width(), surface.Height(), 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                   PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
      png_color palette[kPaletteSize];
      for (int i = 0; i < kPaletteSize; ++i) palette[i] = {kVgaPalette[i].r, kVgaPalette[i].g, kVgaPalette[i].b};
      png_set_PLTE(png, info, palette, kPaletteSize);
      png_write_info(png, info);
      for (int y = 0; y < surface.Height(); ++y) {
        std::vector<png_byte> row = PackRow(surface, y);
        png_write_row(png, row.data());
      }
      png_write_end(png, nullptr);
    } catch (...) {
      // Closes the handle before the partial file is removed.
      file.reset();
      std::remove(temp.c_str());
      throw;
    }
    // Data still buffered in stdio may fail only when flushed.
    if (std::fflush(file.get()) != 0 || std::ferror(file.get())) {
      // errno is saved before closing and removing can change it.
      const int err = errno;
      file.reset();
      std::remove(temp.c_str());
      throw PngError(path + ": " + std::strerror(err));
    }
  }
  // Runs after the block ends, so the file is already closed when it is renamed.
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    std::remove(temp.c_str());
    throw PngError(path + ": " + std::strerror(err));
  }
}

Surface ReadPng(const std::string& path) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) throw PngError(path + ": " + std::strerror(errno));
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, const_cast<std::string*>(&path), OnPngError, OnPngWarning);
  if (!png) throw PngError(path + ": out of memory");
  png_infop info = png_create_info_struct(png);
  struct Guard {
    png_structp* p;
    png_infop* i;
    ~Guard() { png_destroy_read_struct(p, i, nullptr); }
  } guard{&png, &info};
  if (!info) throw PngError(path + ": out of memory");
  png_init_io(png, file.get());
  png_read_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE)
    throw PngError(path + ": not a palette image");
  if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) throw PngError(path + ": interlaced images are not read");
  // With 4-bit data expanded to bytes, the row buffer gets one byte per pixel and row[x] is pixel
  // x.
  png_set_packing(png);  // one index per byte
  png_read_update_info(png, info);
  const int width = static_cast<int>(png_get_image_width(png, info));
  const int height = static_cast<int>(png_get_image_height(png, info));
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) throw PngError(path + ": unreasonable size");
  Surface out(width, height);
  std::vector<png_byte> row(png_get_rowbytes(png, info));
  for (int y = 0; y < height; ++y) {
    png_read_row(png, row.data(), nullptr);
    for (int x = 0; x < width; ++x) {
      // Checked per pixel, because a 4-bit palette image can still hold indices up to 15 that are
      // unused, or a shorter palette.
      if (row[x] >= kPaletteSize) throw PngError(path + ": colour index above 15");
      out.Set(x, y, row[x]);
    }
  }
  return out;
}

}  // namespace gfx
