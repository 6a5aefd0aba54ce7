#pragma once
// The installed fonts, read once per test program.

#include "gfx/fonts.h"

namespace gfx::testing {

inline const Fonts& InstalledFonts() {
  static const Fonts fonts = LoadFonts();
  return fonts;
}

}  // namespace gfx::testing
