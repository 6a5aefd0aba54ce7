#pragma once
// Reference pictures of the viewer's plots: tests/graph/golden/<name>.png.
#include "support/golden_image.h"

#define EXPECT_GOLDEN(surface, name) EXPECT_GOLDEN_IMAGE("graph", surface, name)
