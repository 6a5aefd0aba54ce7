// Shared set-up for the tui tests: a headless 80 x 25 application with a
// small menu bar and status line like the shell's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tui/application.h"
#include "tui/headless_backend.h"
#include "tui/text.h"

namespace tui::test {

// n cells of a UTF-8 row, from cell `from`.
inline std::string Cells(const std::string& row, int from, int n) {
  std::u32string u = FromUtf8(row);
  if (from >= static_cast<int>(u.size())) return {};
  return ToUtf8(u.substr(from, n));
}

enum : int { kCmdLoad = 201, kCmdSave = 32, kCmdFits = 210, kCmdViewText = 247, kCmdViewFits = 211, kCmdHelp = 243 };

// An application that records the commands that reach it and the idle passes.
class RecordingApp : public Application {
 public:
  explicit RecordingApp(Backend& b) : Application(b) {}
  std::vector<int> commands;
  int idles = 0;
  void idle() override { ++idles; }
  void handle_event(Event& e) override {
    if (e.type == EventType::Command) commands.push_back(e.command);
    Application::handle_event(e);
  }
};

inline std::vector<MenuItem> ShellLikeMenus() {
  return {
      MenuItem::Sub("~F~ile", {MenuItem::Command("~L~oad", kCmdLoad, key::F2, "F2", 2),
                               MenuItem::Command("View Text", kCmdViewText, key::Alt('v'), "Alt-V", 6),
                               MenuItem::Separator(),
                               MenuItem::Command("~E~xit", cmd::Quit, key::Alt('x'), "Alt-X", 25)}),
      MenuItem::Sub("F~i~ts", {MenuItem::Command("~P~erform Fits", kCmdFits, key::F4, "F4", 16),
                               MenuItem::Separator(),
                               MenuItem::Command("View Fits", kCmdViewFits, key::Alt('v'), "Alt-V", 19)}),
  };
}

inline std::string Hint(int ctx) {
  switch (ctx) {
    case 2: return "Load an existing Data File";
    case 6: return "View a text file";
    case 16: return "Perform fits on data and allow viewing";
    case 19: return "Select a fit to view";
    case 25: return "Exit the program";
    case 28: return "";
    default: return "";
  }
}

struct Fixture {
  HeadlessBackend hb;
  RecordingApp app{hb};
  Fixture() {
    app.set_menu_bar(std::make_unique<MenuBar>(Rect{0, 0, 80, 1}, ShellLikeMenus()));
    app.set_status_line(std::make_unique<StatusLine>(
        Rect{0, 24, 80, 25},
        std::vector<StatusItem>{{"", key::F1, kCmdHelp}, {"~F2~ Load", key::F2, kCmdLoad},
                                {"~F3~ Save", key::F3, kCmdSave}, {"~F4~ Fits", key::F4, kCmdFits},
                                {"", key::F7, cmd::Close}},
        Hint));
  }
  // Runs the application until the queued events are used up.
  void run_queued() {
    hb.on_empty = [](HeadlessBackend& b) {
      b.push(Event::Command(cmd::Quit));
      b.on_empty = nullptr;
      return true;
    };
    app.run();
  }
};

}  // namespace tui::test
