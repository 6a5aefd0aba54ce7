/*
 * Checks that UniqueFd owns exactly one descriptor. A move hands it over without closing it, the
 * last owner's scope end closes it, Release gives it up unclosed, and Close succeeds again when
 * nothing is held.
 */
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <utility>

#include "base/unique_fd.h"

namespace {

// F_GETFD fails with -1 on a descriptor that is not open, so it checks openness without changing
// anything.
bool IsOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

TEST(UniqueFd, ClosesOnceWhateverWayOwnershipGoes) {
  int raw = -1;
  {
    base::UniqueFd a(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    raw = a.get();
    ASSERT_TRUE(a.valid());
    base::UniqueFd b(std::move(a));
    EXPECT_FALSE(a.valid());
    EXPECT_EQ(b.get(), raw);
    base::UniqueFd c;
    c = std::move(b);
    EXPECT_TRUE(IsOpen(raw));
  }
  // Only c still held the descriptor, and its scope end closed it; the moved-from a and b closed
  // nothing.
  EXPECT_FALSE(IsOpen(raw));

  base::UniqueFd d(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  const int kept = d.Release();
  EXPECT_FALSE(d.valid());
  EXPECT_TRUE(IsOpen(kept));
  base::UniqueFd e(kept);
  EXPECT_TRUE(e.Close());
  EXPECT_FALSE(IsOpen(kept));
  EXPECT_TRUE(e.Close());  // nothing left to close
}

}  // namespace
