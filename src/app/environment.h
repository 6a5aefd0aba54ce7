#pragma once
// The environment variables the program goes by, read once at start-up and
// handed to the libraries as settings: no library reads the environment.
//
//   QX515_HEADLESS, QX515_HEADLESS_OUT   the key script and its pictures (gfx/backend.h)
//   DISPLAY, WAYLAND_DISPLAY, SDL_VIDEODRIVER   whether there is a display
//   QX515_LPT1 .. QX515_LPT9             the printer ports' devices (gfx/printer_port.h)
//   COMSPEC, SHELL, PATH                 DOS Shell's command interpreter
//   HOME                                 "~" in the file dialogs
//   TMPDIR                               where /TEXT converts its file
//
// QX515_THREADS is read by main itself, first: a bad value ends the program.

#include <string>

#include "graph/graph_viewer.h"
#include "shell/shell.h"

namespace qx {

struct ProgramEnvironment {
  graph::GraphicsSettings graphics;
  shell::ShellSettings shell;
  std::string temp_dir;  // $TMPDIR; empty when unset
};

ProgramEnvironment ReadProgramEnvironment();

}  // namespace qx
