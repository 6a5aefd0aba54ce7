#pragma once
// Reference byte streams for the printer dumps.
//
// References live in tests/gfx/golden/printer/<name>.bin. With
// QX_UPDATE_GOLDEN=1 in the environment the check writes the reference
// instead of comparing. On a mismatch it writes <name>.actual.bin into the
// build's tests/gfx_golden directory and names the first differing byte.

#include <cstdint>
#include <string>
#include <vector>

namespace gfx::testing {

bool MatchesByteGolden(const std::vector<std::uint8_t>& actual, const std::string& name, std::string& message);

}  // namespace gfx::testing

#define EXPECT_BYTES_GOLDEN(bytes, name)                                                   \
  do {                                                                                     \
    std::string golden_message_;                                                           \
    EXPECT_TRUE(::gfx::testing::MatchesByteGolden((bytes), (name), golden_message_)) << golden_message_; \
  } while (0)
