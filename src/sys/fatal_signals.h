#pragma once
// Ending cleanly when the terminal goes away or the program is told to stop.
//
// SIGHUP (the terminal was closed), SIGTERM and SIGQUIT end the program, but
// first the terminal is given back as it was found (raw mode, mouse
// tracking and the alternate screen switched off) and the files registered
// here (work files half written) are removed. A data file being replaced
// when the signal comes is finished first: see HoldFatalSignals.
//
// Everything here may run inside a signal handler: the registrations are
// fixed buffers, and the handler only writes, sets terminal modes and
// removes files.

#include <termios.h>

#include <string>

namespace sys {

// Installs the handlers for SIGHUP, SIGTERM and SIGQUIT (once per process).
void InstallFatalSignalHandlers();

// What the handler restores: `mode` on terminal `fd`, after writing
// `sequence` (escape sequences that undo the screen set-up) to it.
void SetTerminalRestore(int fd, const termios& mode, const std::string& sequence);
void ClearTerminalRestore();

// A file to remove if a fatal signal ends the program (an absolute path);
// returns a slot for UnregisterFileToRemove, or -1 when all slots are taken.
int RegisterFileToRemove(const std::string& path);
void UnregisterFileToRemove(int slot);

// Holds SIGHUP, SIGTERM, SIGQUIT and SIGINT while it lives (a file that must
// be replaced whole); one that arrived meanwhile acts when it ends.
class HoldFatalSignals {
 public:
  HoldFatalSignals();
  ~HoldFatalSignals();
  HoldFatalSignals(const HoldFatalSignals&) = delete;
  HoldFatalSignals& operator=(const HoldFatalSignals&) = delete;

 private:
  sigset_t old_;
};

}  // namespace sys
