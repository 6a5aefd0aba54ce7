/*
 * Builds the menu bar and the status line from plain tables. Each command item gives a label, a
 * command, a shortcut key, that key's label and a help context. In a label, the letter between
 * tildes is the item's hotkey. An item with key 0 and an empty key label can be reached only
 * through the menu. The Exit command appears both in File and as its own top-level menu, both
 * sending kCmdQuit with Alt-X.
 */
#include "shell/commands.h"
#include "shell/shell_app.h"
#include "tui/menu.h"
#include "tui/status_line.h"

namespace shell {

using tui::MenuItem;
namespace key = tui::key;

// The order of the submenus is the order on the bar. Inside each submenu, separators only group
// items and carry no command.
std::vector<MenuItem> ShellMenus() {
  // Undo has no help context, so Hint() shows nothing for it. Every other item's help context has
  // a matching hint text.
  return {
      MenuItem::Sub("~F~ile",
                    {MenuItem::Command("~C~reate", kCmdCreate, key::Alt(key::F1), "Alt-F1", kHcCreate),
                     MenuItem::Command("~L~oad", kCmdLoad, key::F2, "F2", kHcLoad),
                     MenuItem::Command("Load~&~Fit", kCmdLoadAndFit, key::Alt('q'), "Alt-Q", kHcLoadAndFit),
                     MenuItem::Separator(),
                     MenuItem::Command("Change Dir", kCmdChangeDir, 0, "", kHcChangeDir),
                     MenuItem::Command("View Text", kCmdViewText, key::Alt('v'), "Alt-V", kHcViewText),
                     MenuItem::Command("Clear Desktop", kCmdClearDesktop, key::F5, "F5", kHcClearDesktop),
                     MenuItem::Command("~D~os Shell", kCmdDosShell, key::Alt('j'), "Alt-J", kHcDosShell),
                     MenuItem::Separator(),
                     MenuItem::Command("~S~et Printer", kCmdSetPrinter, 0, "", kHcSetPrinter),
                     MenuItem::Separator(),
                     MenuItem::Command("~E~xit", kCmdQuit, key::Alt('x'), "Alt-X", kHcExit)}),
      MenuItem::Sub("~D~ata", {MenuItem::Command("~A~dd Pair", kCmdAddPair, key::Ins, "Ins", kHcAddPair),
                               MenuItem::Command("~D~elete Pair", kCmdDeletePair, key::Del, "Del", kHcDeletePair),
                               MenuItem::Command("~M~odify Pair", kCmdModifyPair, key::Enter, "Enter", kHcModifyPair),
                               MenuItem::Command("Add Loop", kCmdAddLoop, 0, "", kHcAddLoop),
                               MenuItem::Command("~U~ndo", kCmdUndo, key::Alt('u'), "Alt-U", kHcNone),
                               MenuItem::Separator(),
                               MenuItem::Command("~R~educe", kCmdReduce, 0, "", kHcReduce),
                               MenuItem::Command("~I~mport Text", kCmdImportText, 0, "", kHcImportText),
                               MenuItem::Command("~O~utput Text", kCmdOutputText, 0, "", kHcOutputText)}),
      MenuItem::Sub("F~i~ts", {MenuItem::Command("~P~erform Fits", kCmdPerformFits, key::F4, "F4", kHcPerformFits),
                               MenuItem::Separator(),
                               MenuItem::Command("Best Correlation", kCmdBestCorrelation, 0, "", kHcBestCorrelation),
                               MenuItem::Command("Best StdErr", kCmdBestStdErr, 0, "", kHcBestStdErr),
                               MenuItem::Command("Best AICc", kCmdBestAicc, 0, "", kHcBestAicc),
                               MenuItem::Separator(),
                               // Alt-V belongs to View Text, which comes first and is
                               // always enabled; a label here would promise a key that
                               // never reaches this item.
                               MenuItem::Command("View Fits", kCmdViewFits, 0, "", kHcViewFits)}),
      MenuItem::Sub("~H~elp", {MenuItem::Command("~H~elp", kCmdHelp, key::F1, "F1", kHcHelp)}),
      MenuItem::Sub("~E~xit", {MenuItem::Command("~E~xit", kCmdQuit, key::Alt('x'), "Alt-X", kHcExit)}),
  };
}

// Status items are label, key and command. An item with an empty label still binds its key but
// shows nothing on the line.
std::vector<tui::StatusItem> ShellStatusItems() {
  // F1 (Help) and F7 (close window) work from anywhere without taking space. Save on F3 is offered
  // only here, not in any menu.
  return {{"", key::F1, kCmdHelp},
          {"~F2~ Load", key::F2, kCmdLoad},
          {"~F3~ Save", key::F3, kCmdSave},
          {"~F4~ Fits", key::F4, kCmdPerformFits},
          {"", key::F7, kCmdCloseWindow}};
}

}  // namespace shell
