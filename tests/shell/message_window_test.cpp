#include "shell/message_window.h"

#include <gtest/gtest.h>

#include "shell_fixture.h"
#include "tui/text.h"

namespace shell {
namespace {

using testing::ShellFixture;

std::string Cells(const std::string& row, int from, int n) {
  std::u32string u = tui::FromUtf8(row);
  return tui::ToUtf8(u.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(n)));
}

TEST(MessageWindow, CentredLinesAndRedrawOnChange) {
  ShellFixture f;
  MessageWindow w("Phase 1 of 2", " 0 %");
  w.open(*f.app);
  // 44 x 7, centred on the 80 x 23 desktop: screen columns 18..61, rows 9..15.
  const tui::Point title = f.hb.find(" Message: ");
  ASSERT_GE(title.x, 0);
  EXPECT_EQ(title.y, 9);
  // The text view starts one cell inside: column 19; "Phase 1 of 2" at 14..25.
  EXPECT_EQ(Cells(f.hb.row(11), 19 + 14, 12), "Phase 1 of 2");
  EXPECT_EQ(Cells(f.hb.row(11), 19 + 13, 1), " ");
  EXPECT_EQ(Cells(f.hb.row(13), 19, 42), std::string(18, ' ') + " 0 %" + std::string(20, ' '));

  SetMessage(w, "Phase 2 of 2", "");
  EXPECT_EQ(Cells(f.hb.row(11), 19 + 14, 12), "Phase 2 of 2");
  EXPECT_EQ(Cells(f.hb.row(13), 19, 42), std::string(42, ' '));
  w.close();
  EXPECT_FALSE(f.Shows("Message:"));
}

}  // namespace
}  // namespace shell
