#pragma once
// Reference-image checks for surfaces.
//
// References live in tests/<folder>/golden/<name>.png. With
// QX_UPDATE_GOLDEN=1 in the environment the check writes the reference
// instead of comparing (review the pictures before committing them). On a
// mismatch it writes <name>.actual.png and <name>.diff.png (differing pixels
// light red, equal ones dark grey where lit, black where not) into the
// build's tests/<folder>_golden directory and names them in the failure.

#include <string>

#include "gfx/surface.h"

namespace qx::testing {

// True when `actual` matches the reference; otherwise `message` says how not.
bool MatchesGoldenImage(const gfx::Surface& actual, const std::string& folder, const std::string& name,
                        std::string& message);

}  // namespace qx::testing

#define EXPECT_GOLDEN_IMAGE(folder, surface, name)                                                \
  do {                                                                                            \
    std::string golden_message_;                                                                  \
    EXPECT_TRUE(::qx::testing::MatchesGoldenImage((surface), (folder), (name), golden_message_)) \
        << golden_message_;                                                                       \
  } while (0)
