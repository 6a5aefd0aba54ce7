// The standard file dialog and the change-directory dialog.
//
// FileDialog (49 x 19, centred): the input line (3, 3)-(31, 4) labelled by
// input_label (default "File ~N~ame") with a history list, the list "~F~iles"
// (3, 6)-(34, 14) of the files of the dialog's directory that match the
// wildcard (without regard to case) followed by the subdirectories (shown
// with a trailing "/", ".." first when not at the root), its scroll bar
// (3, 14)-(34, 15), an information pane (1, 16)-(48, 18) with the directory and
// wildcard and the focused file's size and date, and the buttons "O~K~"
// (default) and "Cancel". Moving through the list copies the focused name
// into the input line. OK (or Enter, or a double click) with:
//  - a directory name (typed, or picked with "/"): the dialog moves there;
//  - a name with * or ?: it becomes the wildcard (with its directory);
//  - otherwise: the dialog closes with cmd::Ok and file_name() is the full
//    path; a name typed without an extension gets the wildcard's extension
//    (".DAT" for "*.DAT"), or names the existing file with that extension
//    in another case (run1.dat). An empty name keeps the dialog open.
// The dialog never changes the process's current directory.
//
// ChangeDirDialog (48 x 18, centred, title "Change Directory"): the input line
// "Directory ~n~ame" (3, 3)-(30, 4) with history list 102 (id settable), the
// "Directory ~t~ree" (3, 6)-(32, 16) with a vertical scroll bar, and the
// buttons "O~K~" (default), "~C~hdir", "~R~evert" and "Help" (cmd::Help). Chdir
// shows the tree of the focused directory (or of the typed one); Revert goes
// back to the directory the dialog started in. OK changes the process's
// current directory to the typed one, or says "Invalid directory" (error box)
// and stays open.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tui/button.h"
#include "tui/history.h"
#include "tui/input_line.h"
#include "tui/list_viewer.h"
#include "tui/static_text.h"
#include "tui/window.h"

namespace tui {

// Case-insensitive wildcard match of a file name (* and ?). A pattern ending
// in ".*" also matches a name without a dot ("*.*" matches every file); a
// name starting with a dot is matched only by a pattern that starts so.
bool WildcardMatch(std::string_view pattern, std::string_view name);

// `base` + `extension` when that exists, else an existing file whose name is
// `base`'s name followed by `extension` in another case (the first by name);
// nullopt when there is none.
std::optional<std::filesystem::path> FindWithExtension(const std::filesystem::path& base,
                                                       const std::string& extension);

// When `path` does not exist but a file beside it has the same name apart
// from the case of its letters, that file (the first by name); else nullopt.
// Before a file is created, so that two names differing only in case are
// never made without asking.
std::optional<std::filesystem::path> CaseTwin(const std::filesystem::path& path);

struct FileEntry {
  std::string name;  // directories end in "/"
  bool directory = false;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type time{};
};

// The entries a file dialog lists for a directory and wildcard.
std::vector<FileEntry> ListDirectory(const std::filesystem::path& dir, const std::string& wildcard);

class FileList : public ListViewer {
 public:
  FileList(const Rect& bounds, ScrollBar* bar) : ListViewer(bounds, bar) {}
  void set_entries(std::vector<FileEntry> entries);
  const std::vector<FileEntry>& entries() const { return entries_; }
  std::string get_text(int item) const override;
  void focus_item(int item) override;

 private:
  std::vector<FileEntry> entries_;
};

class FileInfoPane : public View {
 public:
  FileInfoPane(const Rect& bounds) : View(bounds) {}
  std::string directory_line;
  const FileEntry* entry = nullptr;
  void draw(Canvas& c) override;
};

class FileDialog : public Dialog {
 public:
  FileDialog(std::string wildcard, std::string title, std::string input_label = "File ~N~ame",
             int history_id = 100, std::filesystem::path start_dir = {});

  // The chosen file's full path (valid after the dialog ended with cmd::Ok).
  std::string file_name() const { return result_; }
  // Fills the input line (e.g. a proposed name).
  void set_name(const std::string& name) { input_.set_text(name); }
  // The directory a name that starts with "~" means ($HOME); without it "~"
  // is an ordinary name.
  void set_home(std::optional<std::filesystem::path> home) { home_ = std::move(home); }
  const std::filesystem::path& directory() const { return dir_; }
  const std::string& wildcard() const { return wildcard_; }
  InputLine& input() { return input_; }
  FileList& list() { return list_; }

  void handle_event(Event& e) override;
  bool valid(int command) override;

 private:
  void read_directory();
  // Lists `dir` with `wildcard`, or says the directory is invalid.
  void change_directory(const std::filesystem::path& dir, const std::string& wildcard);
  InputLine input_;
  Label input_label_;
  HistoryButton history_;
  ScrollBar bar_;
  FileList list_;
  Label list_label_;
  FileInfoPane info_;
  Button ok_, cancel_;
  std::filesystem::path dir_;
  std::string wildcard_;
  std::string result_;
  std::optional<std::filesystem::path> home_;
};

class ChangeDirDialog : public Dialog {
 public:
  explicit ChangeDirDialog(int history_id = 102);
  void handle_event(Event& e) override;
  bool valid(int command) override;
  const std::filesystem::path& shown_directory() const { return shown_; }
  InputLine& input() { return input_; }
  ListBox& tree() { return tree_; }

 private:
  void show_tree(const std::filesystem::path& dir);
  InputLine input_;
  Label input_label_;
  HistoryButton history_;
  ScrollBar bar_;
  ListBox tree_;
  Label tree_label_;
  Button ok_, chdir_, revert_, help_;
  std::filesystem::path start_, shown_;
  std::vector<std::filesystem::path> tree_paths_;
};

}  // namespace tui
