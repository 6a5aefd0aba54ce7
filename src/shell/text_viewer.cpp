#include "shell/text_viewer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "sys/safe_files.h"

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

std::optional<std::vector<std::string>> ReadTextLines(const std::string& path, std::string* error, bool* cut) {
  if (cut != nullptr) *cut = false;
  // A FIFO or device could block or never end: regular files only.
  base::Result<base::UniqueFd> opened = sys::OpenRegularFile(path, O_RDONLY);
  if (!opened) {
    if (error != nullptr) *error = opened.error();
    return std::nullopt;
  }
  std::FILE* in = ::fdopen(opened->get(), "rb");
  if (in == nullptr) {
    if (error != nullptr) *error = path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  opened->Release();  // the stream owns it now
  std::vector<std::string> lines;
  std::string raw;
  std::int64_t bytes = 0;
  bool more = true;
  while (more) {
    raw.clear();
    int c = 0;
    // Only what a line can show is kept; the rest of a longer line is read
    // past, so no line costs more memory than the viewer's width.
    while ((c = getc_unlocked(in)) != EOF && c != '\n' && ++bytes <= kMaxTextBytes) {
      if (raw.size() < 4 * kMaxTextLine) raw.push_back(static_cast<char>(c));
    }
    if (c == EOF && raw.empty()) break;
    if (bytes > kMaxTextBytes || lines.size() == kMaxTextLines) {
      if (cut != nullptr) *cut = true;
      break;
    }
    ++bytes;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    lines.push_back(ShowableLine(raw));
    more = c != EOF;
  }
  std::fclose(in);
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
