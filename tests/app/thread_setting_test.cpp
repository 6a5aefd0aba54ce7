/*
 * FitThreadsSetting turns the variable's text and the core count into a worker count. When the
 * variable is unset or empty it follows the machine, capped at 2. An explicit positive number is
 * used whatever the cores, but is capped at 2, even when it is too large to read. Zero, negatives,
 * stray characters, a leading space and unreadable negatives give nullopt.
 */
#include "app/thread_setting.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

TEST(ThreadSettingTest, ReadsTheVariableOrFollowsTheMachine) {
  struct Case {
    const char* value;
    unsigned cores;
    std::optional<int> threads;
  };
  const Case cases[] = {
      {nullptr, 1, 1},  {nullptr, 2, 2}, {nullptr, 64, 2}, {"", 8, 2},   {"1", 8, 1},
      {"2", 1, 2},      {"16", 8, 2},    {"99999999999999999999", 8, 2},
      {"0", 8, std::nullopt},  {"-1", 8, std::nullopt}, {"two", 8, std::nullopt},
      {"1x", 8, std::nullopt}, {" 1", 8, std::nullopt}, {"-99999999999999999999", 8, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FitThreadsSetting(c.value, c.cores), c.threads) << (c.value ? c.value : "unset") << ", " << c.cores;
}

}  // namespace
}  // namespace qx
