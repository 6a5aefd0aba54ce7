#pragma once
// The fonts of the graphics and text screens, loaded once at start-up.
//
// Graphics text comes in the small stroked font, the triplex stroked font
// and the default font (the text screen's bitmap font). The stroked fonts
// are Hershey faces from hershey-fonts-data, the bitmap font is the code
// page 437 8x16 console font of console-data.

#include <string>

#include "gfx/bitmap_font.h"
#include "gfx/font_error.h"
#include "gfx/stroke_font.h"

namespace gfx {

// The numbers match the font argument of the viewer's text style calls.
enum class FontId { Default = 0, Triplex = 1, Small = 2 };

struct FontPaths {
  std::string small = "/usr/share/hershey-fonts/futural.jhf";
  std::string triplex = "/usr/share/hershey-fonts/rowmant.jhf";
  std::string console = "/usr/share/consolefonts/default8x16.psf.gz";
};

struct Fonts {
  StrokeFont small;
  StrokeFont triplex;
  BitmapFont console;

  // nullptr for FontId::Default, which is a bitmap font.
  const StrokeFont* Stroke(FontId id) const;
};

// Reads all three; throws FontError for the first that cannot be read.
Fonts LoadFonts(const FontPaths& paths = {});

// Pixels per font unit of a stroked font at a size 1..10 (others are taken
// as the nearest of these). The roman faces are 21 units from cap top to
// baseline; size 4 of the small font fits a 10-pixel line pitch (capitals 7
// pixels, descenders 2 more) and size 4 of the triplex font puts 21-pixel
// capitals and their descenders within 30 rows. Sizes scale linearly.
double StrokeScale(FontId id, int size);

}  // namespace gfx
