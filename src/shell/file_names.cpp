/*
 * Picks the spelling of a file about to be written, and asks before creating a file that differs
 * from an existing one only in case.
 */
#include "shell/file_names.h"

#include "tui/file_dialog.h"
#include "tui/message_box.h"

namespace shell {

std::string SpellingOf(const std::string& base, const std::string& extension) {
  // An existing file whose extension is spelt in another case wins; otherwise the plain
  // concatenation is used.
  if (const auto existing = tui::FindWithExtension(base, extension)) return existing->string();
  return base + extension;
}

bool ConfirmNewSpelling(const std::string& name) {
  const auto twin = tui::CaseTwin(name);
  if (!twin) return true;
  return tui::MessageBox("File " + twin->string() + " exists, and " + name +
                             " differs from it only in case. Create a second file?",
                         tui::mb::kWarning | tui::mb::kOk | tui::mb::kCancel) == tui::cmd::Ok;
}

}  // namespace shell
