/*
 * Tests the file-name helpers and dialogs against real directories made under /tmp. It covers
 * case-insensitive wildcard matching, listings with matching files before directories, completing
 * a typed name with the wildcard's extension, and the change-directory dialog, which alters the
 * process's current directory. Each TempDir owns one fresh directory and deletes its whole tree
 * when destroyed. Keys and push_action callbacks are queued on the fixture's headless backend
 * first; exec_view then consumes them in order, so each callback sees the dialog between two keys.
 */
#include "tui/file_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "test_app.h"

namespace tui {
namespace {

namespace fs = std::filesystem;
using test::Fixture;

// mkdtemp replaces the trailing X's in the buffer it is given, so the template must be a writable
// local array rather than a string literal.
class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/tui_fd_XXXXXX";
    path_ = mkdtemp(tmpl);
  }
  // The error_code overload reports failures through ec instead of throwing, so a directory that
  // cannot be removed does not abort the test run.
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  // The ofstream is a temporary that is closed at the end of the statement, so the file is
  // complete before the next line lists or opens it.
  void file(const std::string& name, const std::string& content = "x") const {
    std::ofstream(path_ / name) << content;
  }
  void dir(const std::string& name) const { fs::create_directories(path_ / name); }

 private:
  fs::path path_;
};

// Reduces listing entries to their names, so that whole listings can be compared as vectors of
// strings.
std::vector<std::string> Names(const std::vector<FileEntry>& v) {
  std::vector<std::string> out;
  for (const auto& e : v) out.push_back(e.name);
  return out;
}

TEST(TuiWildcard, MatchesWithoutRegardToCase) {
  EXPECT_TRUE(WildcardMatch("*.DAT", "run1.dat"));
  EXPECT_TRUE(WildcardMatch("*.DAT", "RUN1.DAT"));
  EXPECT_FALSE(WildcardMatch("*.DAT", "run1.txt"));
  EXPECT_TRUE(WildcardMatch("*.*", "a.b"));
  EXPECT_TRUE(WildcardMatch("R?N1.*", "run1.dat"));
  // An extension of "*" includes none at all.
  EXPECT_TRUE(WildcardMatch("*.*", "README"));
  EXPECT_TRUE(WildcardMatch("run1.*", "RUN1"));
  EXPECT_FALSE(WildcardMatch("*.DAT", "README"));
  // A name that starts with a dot does not match "*.*".
  EXPECT_FALSE(WildcardMatch("*.*", ".hidden"));
}

TEST(TuiFileDialog, ListsMatchingFilesThenDirectories) {
  TempDir t;
  t.file("b.dat");
  t.file("A.DAT");
  t.file("c.txt");
  t.dir("sub");
  // Matching files come first, then "../" and the subdirectories, each with a trailing slash;
  // c.txt does not match "*.DAT" and is left out.
  EXPECT_EQ(Names(ListDirectory(t.path(), "*.DAT")), (std::vector<std::string>{"A.DAT", "b.dat", "../", "sub/"}));
  // Makefile has no extension, yet "*.*" still lists it. The order is by bytes, so upper-case
  // names sort first: A.DAT, Makefile, b.dat, c.txt.
  t.file("Makefile");
  EXPECT_EQ(Names(ListDirectory(t.path(), "*.*")),
            (std::vector<std::string>{"A.DAT", "Makefile", "b.dat", "c.txt", "../", "sub/"}));
  // Even when no file matches, the root listing still holds directories, so front() has an entry
  // and it ends in '/'.
  EXPECT_EQ(Names(ListDirectory("/", "*.nothing-matches")).front().back(), '/');
}

TEST(TuiFileDialog, PickingAFileReturnsItsFullPath) {
  TempDir t;
  t.file("A.DAT");
  t.file("b.dat");
  Fixture f;
  FileDialog d("*.DAT", "Load a Data File", "File ~N~ame", 100, t.path());
  std::string screen;
  // This is the first queued event, so the action runs before any key and captures the dialog as
  // first drawn.
  f.hb.push_action([&] { screen = f.hb.text(); });
  f.hb.push_key(key::Alt('f'));  // to the list: its first line goes into the input line
  // A.DAT heads the list. Down moves to b.dat, and Enter accepts it, which yields the directory
  // joined with b.dat.
  f.hb.push_key(key::Down);
  f.hb.push_key(key::Enter);
  EXPECT_EQ(f.app.exec_view(d), cmd::Ok);
  EXPECT_EQ(d.file_name(), (t.path() / "b.dat").string());
  EXPECT_NE(screen.find("Load a Data File"), std::string::npos);
  EXPECT_NE(screen.find("File Name"), std::string::npos);
  EXPECT_NE(screen.find("Files"), std::string::npos);
  EXPECT_NE(screen.find(" A.DAT"), std::string::npos);
  // The dialog shows the directory joined with the wildcard.
  EXPECT_NE(screen.find(t.path().string() + "/*.DAT"), std::string::npos);
}

TEST(TuiFileDialog, ATypedNameWithoutExtensionGetsTheWildcardsExtension) {
  TempDir t;
  Fixture f;
  // "new" has no extension, so the one from "*.DAT" is appended. With "*.*" there is no extension
  // to add, and "notes" stays bare.
  FileDialog d("*.DAT", "Create a Data File", "File ~N~ame", 0, t.path());
  f.hb.push_text("new");
  f.hb.push_key(key::Enter);
  EXPECT_EQ(f.app.exec_view(d), cmd::Ok);
  EXPECT_EQ(d.file_name(), (t.path() / "new.DAT").string());
  FileDialog any("*.*", "View a Text File", "File ~N~ame", 100, t.path());
  f.hb.push_text("notes");
  f.hb.push_key(key::Enter);
  EXPECT_EQ(f.app.exec_view(any), cmd::Ok);
  EXPECT_EQ(any.file_name(), (t.path() / "notes").string());
  // An existing file is found whatever the case of its extension.
  t.file("calibration.dat");
  // calibration.dat already exists in lower case, so the completed name takes the file's own
  // spelling instead of ".DAT".
  FileDialog load("*.DAT", "Load a Data File", "File ~N~ame", 100, t.path());
  f.hb.push_text("calibration");
  f.hb.push_key(key::Enter);
  EXPECT_EQ(f.app.exec_view(load), cmd::Ok);
  EXPECT_EQ(load.file_name(), (t.path() / "calibration.dat").string());
}

TEST(TuiFileNames, ExtensionInAnyCaseAndTwinsDifferingOnlyInCase) {
  TempDir t;
  t.file("run1.dat");
  t.file("RUN2.Dat");
  t.file("run2.DAT");
  // Two files whose names differ only in case must both exist, so this test needs a case-sensitive
  // file system. Any case of the extension is accepted, but the base name must match exactly.
  EXPECT_EQ(FindWithExtension(t.path() / "run1", ".DAT"), t.path() / "run1.dat");
  EXPECT_EQ(FindWithExtension(t.path() / "run2", ".DAT"), t.path() / "run2.DAT");  // the exact spelling first
  EXPECT_EQ(FindWithExtension(t.path() / "RUN2", ".DAT"), t.path() / "RUN2.Dat");
  EXPECT_EQ(FindWithExtension(t.path() / "Run1", ".DAT"), std::nullopt);  // the name's own case counts
  // CaseTwin looks for an existing file whose name differs only in case. It gives nothing when the
  // exact name exists or when no such file exists.
  EXPECT_EQ(CaseTwin(t.path() / "RUN1.DAT"), t.path() / "run1.dat");
  EXPECT_EQ(CaseTwin(t.path() / "run1.dat"), std::nullopt);  // exists itself
  EXPECT_EQ(CaseTwin(t.path() / "run3.dat"), std::nullopt);
}

TEST(TuiFileDialog, DirectoriesAndWildcardsChangeTheListingInsteadOfClosing) {
  TempDir t;
  t.dir("sub");
  t.file("sub/x.dat");
  t.file("sub/y.txt");
  Fixture f;
  FileDialog d("*.DAT", "Load a Data File", "File ~N~ame", 100, t.path());
  // Entering a directory name switches the listing to that directory and puts the wildcard back in
  // the input line; the dialog stays open.
  f.hb.push_text("sub");
  f.hb.push_key(key::Enter);
  f.hb.push_action([&] {
    EXPECT_EQ(d.directory(), t.path() / "sub");
    EXPECT_EQ(Names(d.list().entries()), (std::vector<std::string>{"x.dat", "../"}));
    EXPECT_EQ(d.input().text(), "*.DAT");
  });
  // A typed wildcard becomes the new filter for the same directory.
  f.hb.push_text("*.txt");
  f.hb.push_key(key::Enter);
  f.hb.push_action([&] { EXPECT_EQ(Names(d.list().entries()), (std::vector<std::string>{"y.txt", "../"})); });
  f.hb.push_text("../");
  f.hb.push_key(key::Enter);
  f.hb.push_action([&] { EXPECT_EQ(d.directory(), t.path()); });
  f.hb.push_key(key::Esc);
  // Esc ends the dialog with Cancel, which shows that none of the three Enter presses closed it.
  EXPECT_EQ(f.app.exec_view(d), cmd::Cancel);
}

TEST(TuiFileDialog, EmptyNameKeepsTheDialogOpen) {
  TempDir t;
  Fixture f;
  FileDialog d("*.DAT", "Load a Data File", "File ~N~ame", 100, t.path());
  f.hb.push_key(25);  // Ctrl-Y clears the input line
  f.hb.push_key(key::Enter);
  // modal() is still true here, so Enter with an empty name did not end the modal run.
  f.hb.push_action([&] { EXPECT_TRUE(d.modal()); });
  f.hb.push_key(key::Esc);
  EXPECT_EQ(f.app.exec_view(d), cmd::Cancel);
}

}  // namespace
}  // namespace tui

namespace tui {
namespace {

// The current directory belongs to the whole process, so these tests save it and restore it at the
// end. TempDir is destroyed only after that restore, so its tree is never removed while it is the
// current directory. The inner block destroys the dialog first.
TEST(TuiChangeDirDialog, OkChangesTheCurrentDirectory) {
  TempDir t;
  t.dir("deeper");
  fs::path before = fs::current_path();
  fs::current_path(t.path());
  {
    Fixture f;
    ChangeDirDialog d;
    std::string screen;
    f.hb.push_action([&] { screen = f.hb.text(); });
    f.hb.push_text("deeper");
    f.hb.push_key(key::Enter);
    EXPECT_EQ(f.app.exec_view(d), cmd::Ok);
    // Enter with an existing name confirms with OK and makes "deeper" the current directory.
    EXPECT_EQ(fs::current_path(), t.path() / "deeper");
    EXPECT_NE(screen.find("Change Directory"), std::string::npos);
    EXPECT_NE(screen.find("Directory name"), std::string::npos);
    EXPECT_NE(screen.find("Directory tree"), std::string::npos);
    EXPECT_NE(screen.find("└──deeper"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Chdir"), std::string::npos);
    EXPECT_NE(screen.find("Revert"), std::string::npos);
    EXPECT_NE(screen.find("Help"), std::string::npos);
  }
  fs::current_path(before);
}

// A path that does not exist opens an error box instead of closing the dialog. The second Enter
// closes only that box, then Esc cancels the dialog, and the current directory is unchanged.
TEST(TuiChangeDirDialog, InvalidDirectoryIsRefused) {
  fs::path before = fs::current_path();
  Fixture f;
  ChangeDirDialog d;
  std::string error;
  f.hb.push_text("/no/such/directory/anywhere");
  f.hb.push_key(key::Enter);
  f.hb.push_action([&] { error = f.hb.text(); });
  f.hb.push_key(key::Enter);  // closes the error box
  f.hb.push_key(key::Esc);
  EXPECT_EQ(f.app.exec_view(d), cmd::Cancel);
  EXPECT_NE(error.find("Invalid directory"), std::string::npos);
  EXPECT_EQ(fs::current_path(), before);
}

TEST(TuiChangeDirDialog, ChdirShowsTheFocusedDirectoryAndRevertGoesBack) {
  TempDir t;
  t.dir("a");
  fs::path before = fs::current_path();
  fs::current_path(t.path());
  {
    Fixture f;
    ChangeDirDialog d;
    // Alt-T moves the focus to the tree, and Down selects "a". Alt-C (Chdir) shows "a" in the tree
    // and in the input line without changing the process directory. Alt-R (Revert) shows the
    // starting directory again.
    f.hb.push_key(key::Alt('t'));
    f.hb.push_key(key::Down);     // "a"
    f.hb.push_key(key::Alt('c'));
    f.hb.push_action([&] {
      EXPECT_EQ(d.shown_directory(), t.path() / "a");
      EXPECT_EQ(d.input().text(), (t.path() / "a").string());
    });
    f.hb.push_key(key::Alt('r'));
    f.hb.push_action([&] { EXPECT_EQ(d.shown_directory(), t.path()); });
    f.hb.push_key(key::Esc);
    EXPECT_EQ(f.app.exec_view(d), cmd::Cancel);
    // Cancel leaves the process in the directory it was in before the dialog opened.
    EXPECT_EQ(fs::current_path(), t.path());
  }
  fs::current_path(before);
}

}  // namespace
}  // namespace tui
