// The back end: presents the framework's cell buffer and supplies events.
//
// Two back ends exist: NcursesBackend (the real terminal) and HeadlessBackend
// (tests: events in, cells out). The Application owns no back end; it is given
// one and uses it only through this interface.
#pragma once

#include "tui/cell_buffer.h"
#include "tui/event.h"

namespace tui {

struct Cursor {
  Point pos;
  bool visible = false;
  bool block = false;  // insert-mode (block) shape
};

class Backend {
 public:
  virtual ~Backend() = default;
  // The terminal's size in cells.
  virtual Point size() const = 0;
  // Shows the buffer (the whole of it) and the cursor.
  virtual void present(const CellBuffer& cells, const Cursor& cursor) = 0;
  // Waits at most timeout_ms for an event. Returns false when none came: the
  // Application then runs its idle pass.
  virtual bool next_event(Event& e, int timeout_ms) = 0;
  // Hands the terminal back (plain text mode, normal input) and takes it again;
  // after resume the next present() repaints every cell.
  virtual void suspend() = 0;
  virtual void resume() = 0;
};

}  // namespace tui
