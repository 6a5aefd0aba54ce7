// Events: keys, mouse, commands and broadcasts.
//
// Key codes: a printable character is its Unicode code point; the special
// keys below lie above the Unicode range; an Alt combination is the code with
// kAltBit set (Alt-X is Alt('x'), Alt-F1 is Alt(key::F1)). Ctrl-letters are the
// control codes 1..26 (Ctrl-C = 3).
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "tui/geometry.h"

namespace tui {

using KeyCode = std::uint32_t;

namespace key {
inline constexpr KeyCode kAltBit = 0x4000'0000;
inline constexpr KeyCode kSpecial = 0x0020'0000;
enum : KeyCode {
  None = 0,
  Enter = kSpecial + 1, Esc, Tab, ShiftTab, Backspace,
  Ins, Del, Home, End, PgUp, PgDn, CtrlPgUp, CtrlPgDn,
  Up, Down, Left, Right, CtrlLeft, CtrlRight, CtrlHome, CtrlEnd,
  F1 = kSpecial + 0x100, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
inline constexpr KeyCode CtrlC = 3;
constexpr KeyCode Alt(KeyCode k) {
  return kAltBit | ((k >= 'A' && k <= 'Z') ? k + 32 : k);
}
constexpr bool IsAlt(KeyCode k) { return (k & kAltBit) != 0; }
// Printable character of a key, or 0 for special and Alt keys.
constexpr char32_t CharOf(KeyCode k) {
  return (k >= 32 && k < kSpecial && k != 127) ? static_cast<char32_t>(k) : 0;
}
// A readable name ("F1", "Alt-X", "Ctrl-PgUp", "a"), for tests and messages.
std::string Name(KeyCode k);
}  // namespace key

// Lines a notch of the mouse wheel scrolls.
inline constexpr int kWheelLines = 3;

// Mouse buttons (bit set).
inline constexpr int kLeftButton = 1, kRightButton = 2, kMiddleButton = 4;

class View;
struct FileEntry;

// What a command or broadcast carries besides its number. Pointers are the
// sender's and valid only while the event is handled; a receiver asks for
// the kind it expects and gets nothing when the sender sent another.
//   View*             the sending view (buttons, scroll bars, lists, windows)
//   const FileEntry*  the file a file list's focus moved to
//   const std::string* a text to show (the shell's equation line)
//   int               a number (the shell's fit to show)
using EventInfo = std::variant<std::monostate, View*, const FileEntry*, const std::string*, int>;

enum class EventType {
  Nothing,
  KeyDown,
  MouseDown,   // a button went down (buttons = the buttons held)
  MouseUp,
  MouseMove,   // the mouse moved while a button is held
  MouseAuto,   // repeated while a button is held still (for scroll-bar arrows)
  MouseWheel,  // the wheel turned under the mouse (wheel = notches, > 0 towards the user)
  Command,     // goes to the focused chain like a key
  Broadcast,   // goes to every view of a group
  Resize,      // the terminal changed size (handled by the Application)
};

struct Event {
  EventType type = EventType::Nothing;
  KeyCode key = 0;
  Point mouse;            // screen coordinates
  int buttons = 0;
  bool double_click = false;
  int wheel = 0;          // MouseWheel: notches turned, negative away from the user (up)
  int command = 0;
  EventInfo info;         // command or broadcast argument

  bool has_info() const { return !std::holds_alternative<std::monostate>(info); }
  // The payload when it is of kind T, else nullptr.
  template <class T>
  const T* info_as() const { return std::get_if<T>(&info); }
  // The view that sent the event, or nullptr when it carries no view.
  View* sender() const { View* const* v = info_as<View*>(); return v ? *v : nullptr; }

  bool is_key(KeyCode k) const { return type == EventType::KeyDown && key == k; }
  bool is_command(int c) const { return type == EventType::Command && command == c; }
  bool is_broadcast(int c) const { return type == EventType::Broadcast && command == c; }
  bool is_mouse() const {
    return type == EventType::MouseDown || type == EventType::MouseUp || type == EventType::MouseMove ||
           type == EventType::MouseAuto || type == EventType::MouseWheel;
  }
  // Marks the event as handled.
  void clear() { type = EventType::Nothing; }

  static Event Key(KeyCode k) { Event e; e.type = EventType::KeyDown; e.key = k; return e; }
  static Event Command(int c, EventInfo info = {}) {
    Event e; e.type = EventType::Command; e.command = c; e.info = info; return e;
  }
  static Event Broadcast(int c, EventInfo info = {}) {
    Event e; e.type = EventType::Broadcast; e.command = c; e.info = info; return e;
  }
  static Event Wheel(Point p, int notches) {
    Event e; e.type = EventType::MouseWheel; e.mouse = p; e.wheel = notches; return e;
  }
  static Event Mouse(EventType t, Point p, int buttons = kLeftButton, bool dbl = false) {
    Event e; e.type = t; e.mouse = p; e.buttons = buttons; e.double_click = dbl; return e;
  }
};

// The framework's own commands. Shell commands use other numbers (the
// framework reserves 0-31 and 1000-1023); the numbers of Quit (1) and Close (4)
// are the ones the shell uses for CmdQuit and CmdCloseWindow.
namespace cmd {
enum : int {
  Valid = 0,
  Quit = 1,
  Menu = 3,           // opens the menu bar (F10)
  Close = 4,          // closes the window in front, if it has a close control
  Zoom = 5,
  Next = 7,
  Prev = 8,
  Help = 9,           // the "Help" button of the framework's dialogs
  Ok = 10,
  Cancel = 11,
  Yes = 12,
  No = 13,
  Default = 14,       // broadcast: the Enter key of a dialog, taken by the default button
  // Broadcasts sent by views (info = the sending view).
  ReceivedFocus = 1000,
  ReleasedFocus = 1001,
  CommandSetChanged = 1002,
  ScrollBarChanged = 1003,
  ScrollBarClicked = 1004,
  ListItemSelected = 1005,   // a list item was chosen (double click or Space)
  RecordHistory = 1006,      // input lines with a history add their text to it
  FileFocused = 1007,        // file dialog: the list's focus moved (info = FileEntry*)
};
}  // namespace cmd

}  // namespace tui
