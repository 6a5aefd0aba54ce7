// A headless shell in a scratch directory: the current directory is a
// private temporary one for the test's lifetime (the work file lives there),
// the graph window and the command interpreter are stand-ins that record
// what they were asked.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fit/fit_results.h"
#include "shell/shell_app.h"
#include "support/temp_files.h"
#include "sys/replace_file.h"
#include "tui/headless_backend.h"
#include "tui/text.h"

namespace shell::testing {

struct ShellFixture {
  qx::testing::TempDir dir;
  std::filesystem::path old_cwd = std::filesystem::current_path();
  tui::HeadlessBackend hb;
  ShellState state;
  std::unique_ptr<ShellApp> app;
  std::vector<qx::FitId> graphs_shown;
  std::string graph_failure;
  int interpreter_code = 0;

  explicit ShellFixture(std::string program_dir = QX_BIN_DIR) {
    std::filesystem::current_path(dir.path());
    state.program_dir = std::move(program_dir);
    state.services.replace_file = sys::ReplaceFile;
    state.services.show_graph = [this](qx::FitSession&, qx::FitId fit, const std::string&) {
      graphs_shown.push_back(fit);
      return graph_failure;
    };
    state.services.run_interpreter = [this] {
      sys::RunResult r;
      r.code = interpreter_code;
      return r;
    };
    app = std::make_unique<ShellApp>(hb, state);
  }
  ~ShellFixture() {
    app.reset();
    std::filesystem::current_path(old_cwd);
  }

  std::string File(const std::string& name) const { return dir.File(name); }

  // Runs the event loop until the queued events are used up.
  void Run() {
    hb.on_empty = [](tui::HeadlessBackend& b) {
      b.push(tui::Event::Command(tui::cmd::Quit));
      b.on_empty = nullptr;
      return true;
    };
    app->run();
  }
  // Queues a look at the screen at this point of the queue.
  void Expect(std::function<void()> check) { hb.push_action(std::move(check)); }
  // Queues typing into the focused input line (replacing its text).
  void Type(const std::string& text) { hb.push_text(text); }
  void Key(tui::KeyCode k, int times = 1) { hb.push_keys(k, times); }
  void Command(int c) { hb.push(tui::Event::Command(c)); }
  // Queues: the Load dialog, a name typed, Enter.
  void Load(const std::string& path) {
    Key(tui::key::F2);
    Type(path);
    Key(tui::key::Enter);
  }
  bool Shows(const std::string& text) const { return hb.contains(text); }
  // The text of the message box in front (its word-wrapped lines joined by
  // blanks), or "" when none is shown. The box may have grown for a long text.
  std::string MessageText() const {
    for (int y = 0; y < hb.size().y; ++y) {
      const std::u32string row = tui::FromUtf8(hb.row(y));
      for (const char* title : {" Error ", " Warning ", " Information "}) {
        const std::u32string t = tui::FromUtf8(title);
        const std::size_t at = row.find(t);
        const std::size_t left = row.rfind(U'╔', at);
        const std::size_t right = row.find(U'╗', at);
        if (at == std::u32string::npos || left == std::u32string::npos || right == std::u32string::npos) continue;
        int bottom = y + 1;
        while (bottom < hb.size().y && tui::FromUtf8(hb.row(bottom)).substr(left, 1) != U"╚") ++bottom;
        std::string text;
        // Text rows lie between the title row's gap and the two button rows.
        for (int r = y + 2; r < bottom - 2; ++r) {
          const std::u32string line = tui::FromUtf8(hb.row(r)).substr(left + 3, right - left - 4);
          std::string part = tui::ToUtf8(line);
          while (!part.empty() && part.back() == ' ') part.pop_back();
          if (part.empty()) continue;
          // A long path is broken after a slash, not at a blank.
          if (!text.empty() && text.back() != '/') text += ' ';
          text += part;
        }
        return text;
      }
    }
    return {};
  }
  // The two lines of the progress window, joined by a blank ("" when none).
  std::string MessageWindowText() const {
    const tui::Point title = hb.find(" Message: ");
    if (title.x < 0) return {};
    const std::u32string top = tui::FromUtf8(hb.row(title.y));
    std::size_t left = top.find_last_of(U"┌╔", static_cast<std::size_t>(title.x));
    if (left == std::u32string::npos) return {};
    std::string text;
    for (int r = title.y + 1; r < title.y + 6; ++r) {
      std::string part = tui::ToUtf8(tui::FromUtf8(hb.row(r)).substr(left + 1, 42));
      part.erase(0, part.find_first_not_of(' '));
      while (!part.empty() && part.back() == ' ') part.pop_back();
      if (part.empty()) continue;
      if (!text.empty()) text += ' ';
      text += part;
    }
    return text;
  }
  // A message box says `text` (compared without leading blanks).
  bool Says(std::string text) const {
    text.erase(0, text.find_first_not_of(' '));
    return MessageText().find(text) != std::string::npos;
  }
};

// A program directory of the test's own (for the files the shell keeps
// beside the program), holding the help file.
struct ProgramDir {
  qx::testing::TempDir dir;
  ProgramDir() {
    std::filesystem::copy_file(std::string(QX_BIN_DIR) + "/" + kHelpFileName, dir.File(kHelpFileName));
  }
  std::string path() const { return dir.path().string() + "/"; }
  std::string File(const std::string& name) const { return dir.File(name); }
};

// A shell whose program directory is a private one.
struct PrivateShell {
  ProgramDir program;
  ShellFixture f{program.path()};
};

// n pairs (i, 2i + 1) for i = 1..n.
inline std::vector<qx::DataPair> LinePairs(int n) {
  std::vector<qx::DataPair> pairs;
  for (int i = 1; i <= n; ++i) pairs.push_back({static_cast<long double>(i), 2.0L * i + 1});
  return pairs;
}

inline std::vector<qx::DataPair> ReadPairs(const std::string& path) {
  const std::string bytes = qx::testing::ReadText(path);
  std::vector<qx::DataPair> pairs;
  for (std::size_t i = 0; i + qx::kPairBytes <= bytes.size(); i += qx::kPairBytes)
    pairs.push_back(qx::DecodePair(reinterpret_cast<const unsigned char*>(bytes.data()) + i));
  return pairs;
}

}  // namespace shell::testing
