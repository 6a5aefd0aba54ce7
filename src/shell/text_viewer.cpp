#include "shell/text_viewer.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tui/text.h"

namespace shell {

namespace {

bool ValidUtf8(std::string_view s) {
  for (char32_t c : tui::FromUtf8(s))
    if (c == U'\uFFFD') return false;
  return true;
}

// Tabs to the next multiple of 8, control characters as their code page
// 437 pictures, and non-UTF-8 bytes as code page 437.
std::string ShowableLine(const std::string& raw) {
  std::string expanded;
  for (char c : raw) {
    if (c == '\t') {
      do expanded += ' '; while (expanded.size() % 8 != 0);
    } else {
      expanded += c;
    }
  }
  std::u32string text = tui::FromUtf8(ValidUtf8(expanded) ? expanded : tui::Cp437ToUtf8(expanded));
  if (text.size() > kMaxTextLine) text.resize(kMaxTextLine);
  for (char32_t& c : text)
    if (c < 32 || c == 127) c = tui::Cp437ToUnicode(static_cast<std::uint8_t>(c));
  return tui::ToUtf8(text);
}

}  // namespace

std::optional<std::vector<std::string>> ReadTextLines(const std::string& path, std::string* error) {
  const auto fail = [&](int code) -> std::optional<std::vector<std::string>> {
    if (error) *error = std::strerror(code);
    return std::nullopt;
  };
  std::error_code ec;
  // A directory opens like a file here; only reading it fails.
  if (std::filesystem::is_directory(path, ec)) return fail(EISDIR);
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(errno);
  std::vector<std::string> lines;
  std::string raw;
  while (std::getline(in, raw)) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    lines.push_back(ShowableLine(raw));
  }
  if (in.bad()) return fail(errno);
  return lines;
}

TextViewerWindow::TextViewerWindow(const tui::Rect& bounds, const std::string& title,
                                   std::vector<std::string> lines)
    : Window(bounds, title),
      hbar_(tui::Rect{1, bounds.height() - 1, bounds.width() - 1, bounds.height()}),
      vbar_(tui::Rect{bounds.width() - 1, 1, bounds.width(), bounds.height() - 1}),
      scroller_(tui::Rect{1, 1, bounds.width() - 1, bounds.height() - 1}, &hbar_, &vbar_) {
  flags = {true, false, true, false};
  set_shadow(false);
  set_scheme(tui::Scheme::Cyan);
  tileable = true;
  insert(hbar_);
  insert(vbar_);
  insert(scroller_);
  scroller_.set_lines(std::move(lines));
}

void TextViewerWindow::handle_event(tui::Event& e) {
  Window::handle_event(e);
  if (e.is_key(tui::key::Esc)) {
    end_modal(tui::cmd::Cancel);
    e.clear();
  }
}

}  // namespace shell
