/*
 * Tests the help-file parser and the help window. kFile mixes valid topics with malformed headers,
 * a repeated topic number, CRLF line endings, a tab and broken brace links, and the first test
 * checks what the parser keeps. A randomized run feeds the parser arbitrary strings and checks
 * only that every link stays inside its line. The window tests drive a HelpWindow with queued keys
 * and clicks: they follow references, go back with Backspace, and open help from get_event the way
 * a shell would.
 */
#include "tui/help.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "test_app.h"

namespace tui {
namespace {

using test::Fixture;

// Only topics 2, 1 and 25 survive. Text before the first header is dropped, "x" is not a number,
// 70000 is refused, and the second topic 2 is ignored, so the first one wins.
const char* const kFile =
    "; comment before the first topic\n"
    "text before any topic is ignored\n"
    ".topic 2 Load\r\n"
    "Load an existing data file.\r\n"
    "See {Create:1} and {Exit:25}.\r\n"
    "\r\n"
    ".topic 1\n"
    "\tCreate\n"
    ".topic x bad\n"
    "dropped\n"
    ".topic 70000\n"
    "dropped too\n"
    ".topic 2 Duplicate\n"
    "ignored\n"
    ".topic 25 Exit\n"
    "Braces {not a link} {x:} {:3} {y:12 stay.\n";

TEST(TuiHelpFile, ParsesTopicsLinksAndSkipsMalformedParts) {
  HelpFile f = HelpFile::Parse(kFile);
  ASSERT_EQ(f.topics().size(), 3u);
  const HelpTopic* load = f.find(2);
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(load->name, "Load");
  EXPECT_EQ(load->lines, (std::vector<std::string>{"Load an existing data file.", "See Create and Exit."}));
  ASSERT_EQ(load->links.size(), 2u);
  EXPECT_EQ(load->links[0].line, 1);
  EXPECT_EQ(load->links[0].column, 4);
  EXPECT_EQ(load->links[0].length, 6);
  EXPECT_EQ(load->links[0].target, 1);
  EXPECT_EQ(load->links[1].column, 15);
  EXPECT_EQ(load->links[1].target, 25);
  const HelpTopic* create = f.find(1);
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create->name, "");
  // A header without a name gives an empty name, and the leading tab expands to eight spaces.
  EXPECT_EQ(create->lines, (std::vector<std::string>{"        Create"}));
  const HelpTopic* exit_topic = f.find(25);
  ASSERT_NE(exit_topic, nullptr);
  // Braces that do not hold a name:number pair stay as literal text and make no link.
  EXPECT_EQ(exit_topic->lines.front(), "Braces {not a link} {x:} {:3} {y:12 stay.");
  EXPECT_TRUE(exit_topic->links.empty());
  EXPECT_EQ(f.find(3), nullptr);
}

TEST(TuiHelpFile, LoadReportsAMissingFile) {
  EXPECT_FALSE(HelpFile::Load("/no/such/help.hlp").has_value());
  std::string path = testing::TempDir() + "tui_help_test.hlp";
  std::ofstream(path) << ".topic 7\nSeven\n";
  auto f = HelpFile::Load(path);
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->find(7)->lines.front(), "Seven");
}

TEST(TuiHelpFile, ArbitraryBytesNeverFail) {
  // A fixed seed makes the 2000 rounds reproducible. The alphabet is weighted toward header and
  // link syntax, CR, tab and multibyte bytes, so the parser's edge cases come up often.
  std::mt19937 rng(515);
  const std::string alphabet = ".topic 0123456789{}:\n\r\t abc\xC3\xA9\xFF";
  for (int round = 0; round < 2000; ++round) {
    std::string s;
    int n = rng() % 200;
    for (int i = 0; i < n; ++i) s.push_back(alphabet[rng() % alphabet.size()]);
    HelpFile f = HelpFile::Parse(s);
    for (const HelpTopic& t : f.topics())
      for (const HelpLink& l : t.links) {
        ASSERT_LT(l.line, static_cast<int>(t.lines.size()));
        // Link columns are in cells, so the bound is measured with CellWidth rather than in bytes.
        ASSERT_LE(l.column + l.length, CellWidth(t.lines[l.line]));
      }
  }
}

TEST(TuiHelpWindow, ShowsTheTopicAndFollowsReferences) {
  HelpFile file = HelpFile::Parse(kFile);
  Fixture f;
  HelpWindow w(file, 2);
  std::string first, second, back;
  f.hb.push_action([&] { first = f.hb.text(); });
  f.hb.push_key(key::Tab);    // second reference: Exit
  f.hb.push_key(key::Enter);
  f.hb.push_action([&] { second = f.hb.text(); });
  // Enter has followed the Exit reference to topic 25. Backspace returns to the previous topic, 2.
  f.hb.push_key(key::Backspace);
  f.hb.push_action([&] { back = f.hb.text(); });
  f.hb.push_key(key::Esc);
  EXPECT_EQ(f.app.exec_view(w), cmd::Cancel);
  EXPECT_NE(first.find("Help"), std::string::npos);
  EXPECT_NE(first.find("Load an existing data file."), std::string::npos);
  EXPECT_NE(second.find("Braces {not a link}"), std::string::npos);
  EXPECT_NE(back.find("See Create and Exit."), std::string::npos);
  // The context ends at 2, because Backspace went back to the starting topic.
  EXPECT_EQ(w.viewer().context(), 2);
}

TEST(TuiHelpWindow, MissingTopicSaysSo) {
  HelpFile file = HelpFile::Parse(kFile);
  Fixture f;
  // No topic 35 exists, so the window shows kNoHelpText in place of a topic.
  HelpWindow w(file, 35);
  std::string screen;
  f.hb.push_action([&] { screen = f.hb.text(); });
  f.hb.push_key(key::F7);  // the close command closes it like Esc
  EXPECT_EQ(f.app.exec_view(w), cmd::Cancel);
  EXPECT_NE(screen.find(kNoHelpText), std::string::npos);
}

TEST(TuiHelpWindow, PressOnAReferenceFollowsIt) {
  HelpFile file = HelpFile::Parse(kFile);
  Fixture f;
  HelpWindow w(file, 2);
  f.hb.push_action([&] {
    Point p = w.viewer().to_global({5, 1});  // inside "Create"
    f.hb.push_click(p.x, p.y);
  });
  f.hb.push_key(key::Esc);
  f.app.exec_view(w);
  EXPECT_EQ(w.viewer().context(), 1);
}

// How the shell will open help: F1 (a status-line key) becomes its help
// command, caught in get_event, shown at the context of the view in front.
TEST(TuiHelpWindow, OpenedFromGetEventAtTheFrontViewsContext) {
  // Catches the help command in get_event, before any view handles it. It opens a nested modal
  // HelpWindow at the current context, then clears the event so nothing else sees it.
  HelpFile file = HelpFile::Parse(kFile);
  struct ShellLike : test::RecordingApp {
    using RecordingApp::RecordingApp;
    const HelpFile* file = nullptr;
    int opened_at = -1;
    void get_event(Event& e) override {
      RecordingApp::get_event(e);
      if (e.is_command(test::kCmdHelp)) {
        opened_at = current_help_context();
        HelpWindow w(*file, opened_at);
        exec_view(w);
        e.clear();
      }
    }
  };
  HeadlessBackend hb;
  ShellLike app(hb);
  app.file = &file;
  app.set_status_line(std::make_unique<StatusLine>(Rect{0, 24, 80, 25},
                                                   std::vector<StatusItem>{{"", key::F1, test::kCmdHelp}}));
  // opened_at is expected to equal this context, 25.
  app.help_ctx = 25;
  hb.push_key(key::F1);
  hb.push_key(key::Esc);
  hb.push_key(key::Alt('x'));
  // When the queue runs dry, the hook pushes a single Quit and removes itself, so run() returns.
  hb.on_empty = [](HeadlessBackend& b) { b.push(Event::Command(cmd::Quit)); b.on_empty = nullptr; return true; };
  app.run();
  EXPECT_EQ(app.opened_at, 25);
}

}  // namespace
}  // namespace tui
