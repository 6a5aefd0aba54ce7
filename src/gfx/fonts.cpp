/*
 * Loads the three fonts and maps font ids and sizes to stroked fonts and their scale; the bitmap
 * console font has no stroke entry.
 */
#include "gfx/fonts.h"

#include <algorithm>

namespace gfx {

const StrokeFont* Fonts::Stroke(FontId id) const {
  switch (id) {
    case FontId::Small: return &small;
    case FontId::Triplex: return &triplex;
    case FontId::Default: break;
  }
  return nullptr;
}

Fonts LoadFonts(const FontPaths& paths) {
  return Fonts{StrokeFont::Load(paths.small), StrokeFont::Load(paths.triplex), BitmapFont::Load(paths.console)};
}

double StrokeScale(FontId id, int size) {
  // Size 0 becomes 1 (triplex 0.25); size 8 of triplex gives 2.0, and size 4 of small gives 1/3,
  // so 21 units span 7 pixels.
  const int s = std::clamp(size, 1, 10);
  const double at_size_4 = id == FontId::Small ? 1.0 / 3.0 : 1.0;
  return at_size_4 * s / 4.0;
}

}  // namespace gfx
