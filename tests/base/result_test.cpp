#include "base/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace base {
namespace {

Result<std::unique_ptr<int>> Made(bool fail) {
  if (fail) return Error("x.dat: no such file");
  return std::make_unique<int>(7);
}

TEST(Result, HoldsAValueOrAMessageAndNeverBoth) {
  Result<std::unique_ptr<int>> good = Made(false);
  ASSERT_TRUE(good);
  EXPECT_EQ(**good, 7);
  EXPECT_EQ(good.error(), "");
  const std::unique_ptr<int> taken = std::move(good).value();  // a move-only value can be taken out
  EXPECT_EQ(*taken, 7);

  const Result<std::unique_ptr<int>> bad = Made(true);
  EXPECT_FALSE(bad.ok());
  EXPECT_EQ(bad.error(), "x.dat: no such file");
  // Asking a failure for its value is a fault of the caller, never a silent default.
  EXPECT_THROW((void)bad.value(), std::logic_error);
}

TEST(Result, AValueOfTheMessagesTypeIsNoFailure) {
  const Result<std::string> empty_text = std::string();
  EXPECT_TRUE(empty_text.ok());
  const Result<std::string> failed = Error("");
  EXPECT_FALSE(failed.ok());  // even with nothing to say
}

TEST(Result, WithoutAValueSaysOnlySuccessOrWhy) {
  EXPECT_TRUE(Ok());
  EXPECT_TRUE(Result<>().ok());
  const Result<> failed = Error("cannot write PRNCFG.CFG: Permission denied");
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.error(), "cannot write PRNCFG.CFG: Permission denied");
  EXPECT_FALSE(Result<>(Error("")).ok());
}

}  // namespace
}  // namespace base
