/*
 * Runs the polynomial-order dialog on a headless backend. The typed text and the Enter key are
 * queued before exec_view starts. A queued action copies one screen row while the dialog is still
 * open, so the test can check both the returned command and what the input line showed on screen.
 */
#include <gtest/gtest.h>

#include "tui/application.h"
#include "tui/button.h"
#include "tui/headless_backend.h"
#include "tui/input_line.h"
#include "tui/message_box.h"
#include "tui/static_text.h"
#include "tui/window.h"

namespace tui {
namespace {

struct OrderDialog {
  Dialog d{Point{41, 9}, "Polynomial Fit"};
  InputLine in{{13, 3, 17, 4}, 5};
  Label lab{{2, 2, 38, 3}, "Enter Order of Fit : 3 < x < 20", &in};
  Button ok{{1, 5, 13, 7}, "~O~K", cmd::Ok, true};
  Button cancel{{17, 5, 29, 7}, "~C~ancel", cmd::Cancel};
  OrderDialog() {
    in.set_validator(std::make_unique<RangeValidator>(4, 19));
    d.insert(lab);
    d.insert(in);
    d.insert(ok);
    d.insert(cancel);
    in.focus();
  }
};

TEST(Dialog, TypedTextShowsInTheInputLine) {
  HeadlessBackend hb;
  Application app(hb);
  OrderDialog o;
  std::string row;
  hb.push_text("12");
  // 8 + 3 is the screen row holding the input line, which sits at y 3 inside the dialog.
  hb.push_action([&] { row = hb.row(8 + 3); });
  hb.push_key(key::Enter);
  EXPECT_EQ(app.exec_view(o.d), cmd::Ok);
  EXPECT_EQ(o.in.text(), "12");
  EXPECT_NE(row.find("12"), std::string::npos) << row;
}

}  // namespace
}  // namespace tui
