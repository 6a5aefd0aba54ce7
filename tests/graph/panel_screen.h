#pragma once
// A viewer screen for the panel tests: like TestScreen, keys are handed
// over in groups (by GroupBackend), one group each time the program waits, but what is kept
// at every wait is the text screen's rows (or that the graphics screen was
// shown), so a panel's successive pages can be read.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graph/panel_keys.h"
#include "support/temp_files.h"
#include "test_screen.h"

namespace graph::testing {

struct Shot {
  bool graphics = false;
  std::array<std::string, gfx::TextScreen::kRows> rows;  // 80 characters each
  // Screen row r (1-based), from screen column c (1-based) on.
  std::string Row(int r, int c = 1) const {
    return rows[static_cast<std::size_t>(r - 1)].substr(static_cast<std::size_t>(c - 1));
  }
  // Screen row r from column c up to column 78, the last one inside every
  // panel's frame, without trailing blanks.
  std::string Text(int r, int c) const {
    std::string s =
        rows[static_cast<std::size_t>(r - 1)].substr(static_cast<std::size_t>(c - 1), static_cast<std::size_t>(79 - c));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  bool Shows(const std::string& text) const {
    for (const std::string& row : rows)
      if (row.find(text) != std::string::npos) return true;
    return false;
  }
};

struct PanelScreen {
  explicit PanelScreen(std::vector<std::vector<gfx::KeyCode>> groups) {
    auto backend = std::make_unique<GroupBackend>(std::move(groups), nullptr);
    GroupBackend* b = backend.get();
    screen = std::make_unique<gfx::Screen>(std::move(backend), TestFonts());
    b->at_wait = [this] { shots.push_back(Take()); };
    screen->SetGraphMode();
  }
  PanelScreen(const PanelScreen&) = delete;
  PanelScreen& operator=(const PanelScreen&) = delete;

  Shot Take() const {
    Shot s;
    s.graphics = screen->InGraphMode();
    for (int r = 1; r <= gfx::TextScreen::kRows; ++r)
      s.rows[static_cast<std::size_t>(r - 1)] = screen->Text().RowText(r);
    return s;
  }

  std::unique_ptr<gfx::Screen> screen;
  std::vector<Shot> shots;
};

inline std::vector<gfx::KeyCode> Type(const std::string& text) {
  std::vector<gfx::KeyCode> k;
  for (char c : text) k.push_back(gfx::CharKey(c));
  return k;
}

// Each key its own group, each string typed key by key and ended by Enter.
inline std::vector<std::vector<gfx::KeyCode>> Lines(const std::vector<std::string>& lines) {
  std::vector<std::vector<gfx::KeyCode>> groups;
  for (const std::string& line : lines) {
    for (gfx::KeyCode k : Type(line)) groups.push_back({k});
    groups.push_back({gfx::keys::Enter});
  }
  return groups;
}

}  // namespace graph::testing
