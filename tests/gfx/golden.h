#pragma once
// Reference pictures of the drawing layer: tests/gfx/golden/<name>.png.
#include "support/golden_image.h"

#define EXPECT_GOLDEN(surface, name) EXPECT_GOLDEN_IMAGE("gfx", surface, name)
