#pragma once
// Reference-image checks for surfaces.
//
// References live in tests/graph/golden/<name>.png. With QX_UPDATE_GOLDEN=1
// in the environment the check writes the reference instead of comparing
// (review the pictures before committing them). On a mismatch it writes
// <name>.actual.png and <name>.diff.png (differing pixels light red, equal
// ones dark grey where lit, black where not) into the build's
// tests/graph_golden directory and names them in the failure.

#include <string>

#include "gfx/surface.h"

namespace graph::testing {

// A gtest assertion result, so that callers can EXPECT_TRUE it.
bool MatchesGolden(const gfx::Surface& actual, const std::string& name, std::string& message);

}  // namespace graph::testing

#define EXPECT_GOLDEN(surface, name)                                             \
  do {                                                                           \
    std::string golden_message_;                                                 \
    EXPECT_TRUE(::graph::testing::MatchesGolden((surface), (name), golden_message_)) \
        << golden_message_;                                                      \
  } while (0)
