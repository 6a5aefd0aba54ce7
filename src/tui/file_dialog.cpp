/*
 * Provides the file dialog and the change-directory dialog, plus the directory-listing helpers
 * they share. ListDirectory collects the matching files and the subdirectories into FileEntry
 * values. FileList holds those entries and broadcasts FileFocused with a pointer to the focused
 * entry, which FileDialog turns into updates of its FileInfoPane and input line. FileDialog::valid
 * decides on OK whether the typed name re-lists the dialog (a wildcard or a directory) or becomes
 * result_. ChangeDirDialog draws a text tree whose lines run parallel to tree_paths_, and only its
 * valid() calls chdir.
 */
#include "tui/file_dialog.h"

#include <fnmatch.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <system_error>

#include "tui/message_box.h"
#include "tui/text.h"

namespace fs = std::filesystem;

namespace tui {

namespace {
// Command numbers of the Chdir and Revert buttons, matched in ChangeDirDialog::handle_event.
constexpr int kCmdChdir = 1010;
constexpr int kCmdRevert = 1011;

bool HasWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// Lexically normalizes the path and drops one trailing slash, except on "/" itself: "a/./b/"
// becomes "a/b". An empty result becomes "/".
fs::path Normal(const fs::path& p) {
  fs::path n = p.lexically_normal();
  std::string s = n.string();
  if (s.size() > 1 && s.back() == '/') s.pop_back();
  return s.empty() ? fs::path("/") : fs::path(s);
}

// Falls back to "/" when the current directory cannot be read, so callers always get a non-empty
// path.
fs::path CurrentDir() {
  std::error_code ec;
  fs::path p = fs::current_path(ec);
  return ec ? fs::path("/") : p;
}
}  // namespace

namespace {
// Lengths must be equal first; then each byte is compared after ToLowerAscii.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return ToLowerAscii(static_cast<unsigned char>(x)) == ToLowerAscii(static_cast<unsigned char>(y));
         });
}

// The names in `dir` that `keep` accepts, sorted.
std::vector<std::string> NamesIn(const fs::path& dir, const std::function<bool(const std::string&)>& keep) {
  std::vector<std::string> names;
  std::error_code ec;
  // An empty dir, as parent_path() gives for a bare name, means the current directory. An error
  // opening or advancing the iterator ends the loop quietly, so the result may be partial or
  // empty.
  for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (keep(name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace

// The exact name wins. Otherwise the parent is scanned for names of the same total length that
// start with the stem exactly (case counts there) and end in `extension` ignoring case. Example:
// base "/d/run1" with ".DAT" tries "/d/run1.DAT" first, then accepts "run1.dat". Names are sorted,
// so the byte-wise first match is returned.
std::optional<fs::path> FindWithExtension(const fs::path& base, const std::string& extension) {
  fs::path exact = base;
  exact += extension;
  std::error_code ec;
  if (fs::exists(exact, ec)) return exact;
  const std::string stem = base.filename().string();
  const auto names = NamesIn(base.parent_path(), [&](const std::string& name) {
    return name.size() == stem.size() + extension.size() && name.starts_with(stem) &&
           SameIgnoringCase(std::string_view(name).substr(stem.size()), extension);
  });
  if (names.empty()) return std::nullopt;
  return base.parent_path() / names.front();
}

// An existing path has no twin; otherwise every name in the parent equal to the wanted one
// ignoring case qualifies.
std::optional<fs::path> CaseTwin(const fs::path& path) {
  std::error_code ec;
  if (fs::exists(path, ec)) return std::nullopt;
  const std::string wanted = path.filename().string();
  const auto names = NamesIn(path.parent_path(), [&](const std::string& name) { return SameIgnoringCase(name, wanted); });
  if (names.empty()) return std::nullopt;
  return path.parent_path() / names.front();
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  const auto match = [&](std::string_view p) {
    // FNM_CASEFOLD ignores case, and FNM_PERIOD makes a leading dot match only a literal dot in
    // the pattern. The string copies give fnmatch null-terminated text.
    return fnmatch(std::string(p).c_str(), std::string(name).c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0;
  };
  if (match(pattern)) return true;
  // As on the system the dialogs come from, an extension of "*" also stands
  // for no extension at all: "*.*" lists README and Makefile too.
  return pattern.ends_with(".*") && name.find('.') == std::string_view::npos &&
         match(pattern.substr(0, pattern.size() - 2));
}

// Files matching `wildcard` come first, sorted by name, then "../" (except at the root), then the
// sorted subdirectories. Hidden directories are dropped, but dot-files still appear if the pattern
// matches them. An empty wildcard matches no file name, so only directories come back.
std::vector<FileEntry> ListDirectory(const fs::path& dir, const std::string& wildcard) {
  std::vector<FileEntry> files, dirs;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    std::string name = it->path().filename().string();
    // directory_entry::is_directory follows symlinks, so a link to a directory is listed as a
    // directory. Errors in e2 are ignored.
    if (it->is_directory(e2)) {
      if (!name.empty() && name[0] != '.') dirs.push_back({name + "/", true, 0, {}});
    } else if (WildcardMatch(wildcard, name)) {
      FileEntry f{name, false, 0, {}};
      f.size = it->file_size(e2);
      f.time = it->last_write_time(e2);
      files.push_back(f);
    }
  }
  auto by_name = [](const FileEntry& a, const FileEntry& b) { return a.name < b.name; };
  std::sort(files.begin(), files.end(), by_name);
  std::sort(dirs.begin(), dirs.end(), by_name);
  if (Normal(dir) != fs::path("/")) dirs.insert(dirs.begin(), {"../", true, 0, {}});
  files.insert(files.end(), dirs.begin(), dirs.end());
  return files;
}

// ---------------------------------------------------------------- FileList

void FileList::set_entries(std::vector<FileEntry> entries) {
  // Focus and scroll position go back to the first row; pointers into the old entries_ become
  // invalid here.
  entries_ = std::move(entries);
  focused_ = top_ = 0;
  set_range(static_cast<int>(entries_.size()));
}

std::string FileList::get_text(int item) const {
  if (item < 0 || item >= static_cast<int>(entries_.size())) return {};
  return entries_[item].name;
}

// The broadcast carries a pointer into entries_, which stays valid only until the next
// set_entries. range_ > 0 keeps an empty list from indexing entries_.
void FileList::focus_item(int item) {
  ListViewer::focus_item(item);
  if (owner() && range_ > 0)
    Message(owner(), Event::Broadcast(cmd::FileFocused, &entries_[focused_]));
}

// Row 0 shows the directory line. When it is wider than w, only its tail is kept behind "…": at
// width 47, w = 45, and a 60-character line keeps its last 44 characters. Row 1 shows the name,
// then a directory marker, or the size and date placed from the right edge.
void FileInfoPane::draw(Canvas& c) {
  Attr a = colors().info_pane;
  c.fill(extent(), U' ', a);
  std::u32string d = FromUtf8(directory_line);
  int w = size().x - 2;
  if (static_cast<int>(d.size()) > w) d = U"…" + d.substr(d.size() - (w - 1));
  c.text(1, 0, d, a);
  if (!entry) return;
  c.text(1, 1, entry->name, a);
  if (entry->directory) {
    c.text(size().x - 22, 1, "Directory", a);
    return;
  }
  char buf[64];
  // %ju prints the uintmax_t size right-aligned in 10 columns.
  std::snprintf(buf, sizeof buf, "%10ju", entry->size);
  c.text(size().x - 33, 1, buf, a);
  // The file_clock time is converted to system_clock and cast to its duration so that to_time_t
  // and localtime_r can format it in local time.
  auto sys = std::chrono::file_clock::to_sys(entry->time);
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::system_clock::duration>(sys));
  std::tm tm{};
  localtime_r(&t, &tm);
  std::strftime(buf, sizeof buf, "%b %d, %Y  %H:%M", &tm);
  c.text(size().x - 21, 1, buf, a);
}

// ---------------------------------------------------------------- FileDialog

FileDialog::FileDialog(std::string wildcard, std::string title, std::string input_label, int history_id,
                       fs::path start_dir)
    : Dialog(Point{49, 19}, std::move(title)),
      input_({3, 3, 31, 4}, 79),
      input_label_({2, 2, 3 + HotTextWidth(input_label), 3}, input_label, &input_),
      history_({31, 3, 34, 4}, &input_, history_id),
      bar_({3, 14, 34, 15}),
      list_({3, 6, 34, 14}, &bar_),
      list_label_({2, 5, 8, 6}, "~F~iles", &list_),
      info_({1, 16, 48, 18}),
      ok_({35, 3, 46, 5}, "O~K~", cmd::Ok, true),
      cancel_({35, 6, 46, 8}, "Cancel", cmd::Cancel),
      wildcard_(std::move(wildcard)) {
  // A given start directory is made absolute and normalized, so dir_ is never empty or relative.
  dir_ = start_dir.empty() ? CurrentDir() : Normal(fs::absolute(start_dir));
  insert(input_);
  insert(input_label_);
  insert(history_);
  insert(bar_);
  insert(list_);
  insert(list_label_);
  insert(info_);
  insert(ok_);
  insert(cancel_);
  read_directory();
  // Set after read_directory, so the input line shows the wildcard rather than any entry name.
  input_.set_text(wildcard_);
  input_.focus();
}

void FileDialog::read_directory() {
  list_.set_entries(ListDirectory(dir_, wildcard_));
  std::string d = dir_.string();
  // dir_ is never empty (CurrentDir and Normal both guarantee it), so back() is safe. The slash is
  // added only when missing, so "/" does not become "//".
  if (d.back() != '/') d += '/';
  info_.directory_line = d + wildcard_;
  // Points into list_'s entries, which is why each re-listing must reset it.
  info_.entry = list_.range() > 0 ? &list_.entries()[0] : nullptr;
}

void FileDialog::handle_event(Event& e) {
  if (e.type == EventType::Broadcast && e.command == cmd::FileFocused) {
    const FileEntry* const* f = e.info_as<const FileEntry*>();
    info_.entry = f ? *f : nullptr;
    // The name is copied only while the list has focus, so text typed in the input line is not
    // replaced. A directory name keeps its "/", which valid() later treats as a directory.
    if (info_.entry && list_.focused()) input_.set_text(info_.entry->name);
    e.clear();
    return;
  }
  if (e.type == EventType::Broadcast && e.command == cmd::ListItemSelected && e.sender() == &list_) {
    e.clear();
    if (list_.range() > 0) input_.set_text(list_.get_text(list_.focused_item()));
    // Queuing Ok sends the copied name through valid() like a press of the button.
    put_event(Event::Command(cmd::Ok));
    return;
  }
  Dialog::handle_event(e);
}

void FileDialog::change_directory(const fs::path& dir, const std::string& wildcard) {
  std::error_code ec;
  // When `dir` is not a directory, dir_ and wildcard_ stay unchanged and only the error box
  // appears.
  if (fs::is_directory(dir, ec)) {
    dir_ = dir;
    wildcard_ = wildcard;
    read_directory();
    input_.set_text(wildcard_);
  } else {
    MessageBox("Invalid drive or directory", mb::kError | mb::kOk);
  }
  input_.focus();
}

// Cancel and Close always succeed. For other commands the name is trimmed of spaces, "~" or a
// leading "~/" is replaced by home_ only when one is set, and a relative name is resolved against
// dir_ rather than the process directory. Example: dir_ "/d", wildcard "*.DAT", input "run1" gives
// "/d/run1", which is neither a wildcard nor a directory; its parent exists and it has no
// extension, so the result is "/d/run1.dat" if that file exists, else "/d/run1.DAT".
bool FileDialog::valid(int command) {
  if (command == cmd::Cancel || command == cmd::Close) return true;
  if (!Dialog::valid(command)) return false;
  std::string name = input_.text();
  while (!name.empty() && name.front() == ' ') name.erase(name.begin());
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (name.empty()) return false;
  fs::path p = name;
  if (name[0] == '~' && (name.size() == 1 || name[1] == '/')) {
    // "~" gives substr(1) = "", and "~/a" gives substr(2) = "a".
    if (home_) p = *home_ / name.substr(std::min<std::size_t>(2, name.size()));
  }
  if (p.is_relative()) p = dir_ / p;
  // A wildcard or a directory is not a choice: the list moves there instead.
  if (HasWildcard(p.filename().string())) {
    change_directory(Normal(p.parent_path()), p.filename().string());
    return false;
  }
  std::error_code ec;
  // A trailing "/" counts as a directory even when nothing exists there; change_directory then
  // reports it. Picking "../" from the list normalizes, for example, "/d/sub/../" to "/d".
  if (name.back() == '/' || fs::is_directory(p, ec)) {
    change_directory(Normal(p), wildcard_);
    return false;
  }
  // The file itself need not exist, but its directory must.
  if (!fs::is_directory(Normal(p.parent_path()), ec)) {
    MessageBox("Invalid file name.", mb::kError | mb::kOk);
    input_.focus();
    return false;
  }
  p = Normal(p);
  if (!p.has_extension()) {
    fs::path w = wildcard_;
    std::string ext = w.extension().string();
    // An existing file counts whatever the case of its extension
    // ("run1" finds run1.dat for "*.DAT").
    if (!ext.empty() && !HasWildcard(ext)) {
      const std::optional<fs::path> existing = FindWithExtension(p, ext);
      if (existing) p = *existing; else p += ext;
    }
  }
  result_ = p.string();
  return true;
}

// ---------------------------------------------------------------- ChangeDirDialog

ChangeDirDialog::ChangeDirDialog(int history_id)
    : Dialog(Point{48, 18}, "Change Directory"),
      input_({3, 3, 30, 4}, 79),
      input_label_({2, 2, 17, 3}, "Directory ~n~ame", &input_),
      history_({30, 3, 33, 4}, &input_, history_id),
      bar_({32, 6, 33, 16}),
      tree_({3, 6, 32, 16}, &bar_),
      tree_label_({2, 5, 17, 6}, "Directory ~t~ree", &tree_),
      ok_({35, 6, 45, 8}, "O~K~", cmd::Ok, true),
      chdir_({35, 9, 45, 11}, "~C~hdir", kCmdChdir),
      revert_({35, 12, 45, 14}, "~R~evert", kCmdRevert),
      help_({35, 15, 45, 17}, "Help", cmd::Help) {
  // Recorded once, so Revert returns here even after several Chdir presses.
  start_ = CurrentDir();
  insert(input_);
  insert(input_label_);
  insert(history_);
  insert(bar_);
  insert(tree_);
  insert(tree_label_);
  insert(ok_);
  insert(chdir_);
  insert(revert_);
  insert(help_);
  show_tree(start_);
  input_.focus();
}

void ChangeDirDialog::show_tree(const fs::path& dir) {
  shown_ = Normal(dir);
  tree_paths_.clear();
  std::vector<std::string> lines;
  // The path from the root down, each level indented by two more columns.
  std::vector<fs::path> chain;
  // Walks upward and prepends each level until the root, the point where parent_path() returns the
  // same path. "/home/u" gives "/", "/home", "/home/u", drawn as "/", "└─┬home", "  └─┬u".
  for (fs::path p = shown_;; p = p.parent_path()) {
    chain.insert(chain.begin(), p);
    if (p == p.parent_path()) break;
  }
  int indent = 0;
  for (std::size_t i = 0; i < chain.size(); ++i) {
    std::string name = i == 0 ? chain[i].string() : chain[i].filename().string();
    std::string prefix = i == 0 ? "" : std::string(indent, ' ') + "└─┬";
    if (i > 0) indent += 2;
    lines.push_back(prefix + name);
    tree_paths_.push_back(chain[i]);
  }
  // The shown directory is the last line of the chain; its subdirectories follow it, indented four
  // columns in the example.
  int current_line = static_cast<int>(lines.size()) - 1;
  // The empty wildcard leaves only directories; "../" is dropped and each trailing "/" is removed.
  std::vector<FileEntry> subs = ListDirectory(shown_, "");
  std::vector<std::string> names;
  for (const FileEntry& f : subs)
    if (f.directory && f.name != "../") names.push_back(f.name.substr(0, f.name.size() - 1));
  for (std::size_t i = 0; i < names.size(); ++i) {
    bool last = i + 1 == names.size();
    lines.push_back(std::string(indent, ' ') + (last ? "└──" : "├──") + names[i]);
    // Each line gets a matching tree_paths_ entry, so a focused line index selects the path
    // directly.
    tree_paths_.push_back(shown_ / names[i]);
  }
  tree_.new_list(lines);
  tree_.focus_item(current_line);
  input_.set_text(shown_.string());
}

// The base class handles the event first. Chdir re-roots the tree at the focused line's path, or
// at shown_ when no line is focused, and Revert re-roots it at start_. Neither changes the process
// directory; only valid() does.
void ChangeDirDialog::handle_event(Event& e) {
  Dialog::handle_event(e);
  if (e.type == EventType::Command && (e.command == kCmdChdir || e.command == kCmdRevert)) {
    fs::path target = start_;
    if (e.command == kCmdChdir) {
      int i = tree_.focused_item();
      target = (i >= 0 && i < static_cast<int>(tree_paths_.size())) ? tree_paths_[i] : shown_;
    }
    show_tree(target);
    tree_.focus();
    e.clear();
  } else if (e.type == EventType::Broadcast && e.command == cmd::ListItemSelected && e.sender() == &tree_) {
    int i = tree_.focused_item();
    if (i >= 0 && i < static_cast<int>(tree_paths_.size())) show_tree(tree_paths_[i]);
    e.clear();
  }
}

// Only Ok is checked. show_tree puts shown_ into the input line, and an empty input falls back to
// shown_. A relative name is resolved against shown_, not the process directory.
bool ChangeDirDialog::valid(int command) {
  if (command != cmd::Ok) return true;
  if (!Dialog::valid(command)) return false;
  std::string name = input_.text();
  fs::path p = name.empty() ? shown_ : fs::path(name);
  if (p.is_relative()) p = shown_ / p;
  if (::chdir(Normal(p).c_str()) != 0) {
    MessageBox("Invalid directory", mb::kError | mb::kOk);
    input_.focus();
    return false;
  }
  return true;
}

}  // namespace tui
