#pragma once
// ShellApp: the windowed shell — menus, status line, gadgets, command
// enabling, help, and the dispatch of every command to its module.
//
//   ShellApp app(backend, state);   // menus, status line, gadgets, help file name
//   app.start_up(command_line);     // warnings, the file named on the command line
//   app.run();                      // until Exit
//   app.shut_down();                // close the data, restore the directory, remove leftovers
//
// Adding a command: give it a number in commands.h, an item in menus.cpp
// (with its help context and hint), a topic in the help file, and a case in
// ShellApp::handle_event that calls the module doing the work.

#include "batch/command_line.h"
#include "shell/gadgets.h"
#include "shell/shell_state.h"
#include "tui/application.h"

namespace shell {

class ShellApp : public tui::Application {
 public:
  // state.program_dir must be set; the help file is looked for there.
  ShellApp(tui::Backend& backend, ShellState& state);
  ~ShellApp() override;

  void start_up(const qx::CommandLine& command_line);
  void shut_down();

  void idle() override;
  void get_event(tui::Event& e) override;
  void handle_event(tui::Event& e) override;

  ShellState& state() { return state_; }
  ClockView& clock() { return *clock_; }

 private:
  void open_help();
  void dos_shell();
  void update_command_groups();

  ShellState& state_;
  ClockView* clock_ = nullptr;
  MemoryView* memory_ = nullptr;
  bool shut_down_ = false;
};

// The menu bar and status line of the shell.
std::vector<tui::MenuItem> ShellMenus();
std::vector<tui::StatusItem> ShellStatusItems();

}  // namespace shell
