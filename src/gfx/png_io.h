#pragma once
// Indexed-colour PNG files of surfaces (4 bits per pixel, the VGA palette).
//
// Writing goes to a temporary file beside the target that is renamed over
// it when complete, so a reader never sees half a picture. Reading accepts
// only palette images of at most 16 colours (as written here) and gives
// back the indices unchanged.

#include <stdexcept>
#include <string>

#include "gfx/surface.h"

namespace gfx {

class PngError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws PngError naming the file and the reason.
void WritePng(const std::string& path, const Surface& surface);
Surface ReadPng(const std::string& path);

}  // namespace gfx
