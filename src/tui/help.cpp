/*
 * Parses a plain-text help format and shows its topics. A ".topic N name" line starts a topic, and
 * the lines after it become that topic's lines, with "{label:number}" references replaced by their
 * label and recorded as HelpLink spans. HelpViewer shows a copy of one topic, moves among links
 * with Tab, follows them with Enter or a click, and keeps a back stack of contexts. HelpWindow
 * frames the viewer with two scroll bars.
 */
#include "tui/help.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "tui/text.h"

namespace tui {

namespace {

// Tabs advance to the next multiple of 8 columns, counted in code points: "ab\tc" becomes "ab",
// six spaces, then "c".
std::string ExpandTabs(std::string_view s) {
  std::string out;
  int col = 0;
  for (char32_t c : FromUtf8(s)) {
    if (c == U'\t') {
      do { out += ' '; ++col; } while (col % 8);
    } else {
      out += ToUtf8(c);
      ++col;
    }
  }
  return out;
}

// Parses "{text:number}" references out of one line.
void AddLine(HelpTopic& t, std::string_view raw) {
  std::u32string in = FromUtf8(ExpandTabs(raw)), out;
  int line = static_cast<int>(t.lines.size());
  std::size_t i = 0;
  while (i < in.size()) {
    if (in[i] == U'{') {
      std::size_t j = i + 1;
      while (j < in.size() && in[j] != U'{' && in[j] != U'}' && in[j] != U':') ++j;
      std::size_t colon = j;
      if (colon < in.size() && in[colon] == U':' && colon > i + 1) {
        std::size_t k = colon + 1;
        long n = 0;
        bool digits = false;
        while (k < in.size() && in[k] >= U'0' && in[k] <= U'9' && n <= 65535) {
          n = n * 10 + (in[k] - U'0');
          digits = true;
          ++k;
        }
        if (digits && n <= 65535 && k < in.size() && in[k] == U'}') {
          std::u32string label = in.substr(i + 1, colon - i - 1);
          t.links.push_back({line, static_cast<int>(out.size()), static_cast<int>(label.size()), static_cast<int>(n)});
          out += label;
          i = k + 1;
          continue;
        }
      }
    }
    out.push_back(in[i]);
    ++i;
  }
  t.lines.push_back(ToUtf8(out));
}

// The number must follow the blanks directly and be followed by a blank or the end of the line;
// the rest, trimmed, is the name. ".topic 12 File menu" gives 12 and "File menu", while ".topic x"
// or ".topic 12x" fails.
bool ParseTopicLine(std::string_view line, int& number, std::string& name) {
  std::string rest(line.substr(6));  // after ".topic"
  std::size_t p = 0;
  while (p < rest.size() && (rest[p] == ' ' || rest[p] == '\t')) ++p;
  std::size_t q = p;
  long n = 0;
  while (q < rest.size() && std::isdigit(static_cast<unsigned char>(rest[q]))) {
    n = n * 10 + (rest[q] - '0');
    if (n > 65535) return false;
    ++q;
  }
  if (q == p) return false;
  if (q < rest.size() && rest[q] != ' ' && rest[q] != '\t') return false;
  while (q < rest.size() && (rest[q] == ' ' || rest[q] == '\t')) ++q;
  std::size_t e = rest.size();
  while (e > q && (rest[e - 1] == ' ' || rest[e - 1] == '\t')) --e;
  number = static_cast<int>(n);
  name = rest.substr(q, e - q);
  return true;
}

}  // namespace

// Lines before the first topic are ignored. A topic line that does not parse, or repeats an
// existing number, starts a skipped block, so the first topic with a given number wins. finish()
// trims blank trailing lines from the topic that just ended.
HelpFile HelpFile::Parse(std::string_view text) {
  HelpFile f;
  HelpTopic* cur = nullptr;
  bool skipping = true;
  auto finish = [&] {
    if (cur)
      while (!cur->lines.empty() && cur->lines.back().find_first_not_of(' ') == std::string::npos) {
        cur->lines.pop_back();
      }
  };
  std::size_t pos = 0;
  // Using <= also processes a final line with no newline.
  while (pos <= text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // ".topic" must stand alone or be followed by a blank, so ".topics" is ordinary text.
    bool is_topic = line.size() >= 6 && line.substr(0, 6) == ".topic" && (line.size() == 6 || line[6] == ' ' || line[6] == '\t');
    if (is_topic) {
      finish();
      int n = 0;
      std::string name;
      if (ParseTopicLine(line, n, name) && !f.find(n)) {
        f.topics_.push_back({n, name, {}, {}});
        cur = &f.topics_.back();
        skipping = false;
      } else {
        cur = nullptr;
        skipping = true;
      }
    } else if (!skipping && cur) {
      AddLine(*cur, line);
    }
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  finish();
  // Pointers into topics_ were only used while parsing.
  return f;
}

// Returns nullopt only when the file cannot be opened; any content parses.
std::optional<HelpFile> HelpFile::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str());
}

const HelpTopic* HelpFile::find(int context) const {
  for (const HelpTopic& t : topics_)
    if (t.context == context) return &t;
  return nullptr;
}

// ---------------------------------------------------------------- HelpViewer

HelpViewer::HelpViewer(const Rect& bounds, ScrollBar* h, ScrollBar* v, const HelpFile& file, int context)
    : Scroller(bounds, h, v), file_(file) {
  show(context);
}

// An unknown context shows a one-line topic made of kNoHelpText. The first link, if any, is
// selected, and the scroll limits are the widest line in cells by the number of lines.
void HelpViewer::show(int context) {
  context_ = context;
  if (const HelpTopic* t = file_.find(context)) {
    shown_ = *t;
  } else {
    shown_ = HelpTopic{context, "", {kNoHelpText}, {}};
  }
  selected_ = shown_.links.empty() ? -1 : 0;
  int w = 0;
  for (const auto& l : shown_.lines) w = std::max(w, CellWidth(l));
  set_limit(w, static_cast<int>(shown_.lines.size()));
  scroll_to(0, 0);
  delta_ = {0, 0};
}

// The current context is pushed so that Backspace or Alt+F1 can return to it.
void HelpViewer::switch_to(int context) {
  back_.push_back(context_);
  show(context);
}

void HelpViewer::make_visible(const HelpLink& l) {
  Point d = delta_;
  if (l.line < d.y) d.y = l.line;
  if (l.line >= d.y + size().y) d.y = l.line - size().y + 1;
  if (l.column < d.x) d.x = l.column;
  if (l.column + l.length > d.x + size().x) d.x = l.column + l.length - size().x;
  scroll_to(d.x, d.y);
  if (!hbar_) delta_.x = d.x;
  if (!vbar_) delta_.y = d.y;
}

void HelpViewer::draw(Canvas& c) {
  const WindowColors& col = colors();
  c.fill(extent(), U' ', col.help_text);
  for (int y = 0; y < size().y; ++y) {
    int i = delta_.y + y;
    if (i < 0 || i >= static_cast<int>(shown_.lines.size())) continue;
    std::u32string t = FromUtf8(shown_.lines[i]);
    for (int x = 0; x < size().x && delta_.x + x < static_cast<int>(t.size()); ++x)
      c.put(x, y, t[delta_.x + x], col.help_text);
  }
  for (int k = 0; k < static_cast<int>(shown_.links.size()); ++k) {
    const HelpLink& l = shown_.links[k];
    c.recolor({l.column - delta_.x, l.line - delta_.y, l.column - delta_.x + l.length, l.line - delta_.y + 1},
              k == selected_ ? col.help_link_selected : col.help_link);
  }
}

void HelpViewer::handle_event(Event& e) {
  Scroller::handle_event(e);
  int n = static_cast<int>(shown_.links.size());
  if (e.type == EventType::KeyDown) {
    if ((e.key == key::Tab || e.key == key::ShiftTab) && n > 0) {
      // The extra + n keeps the index non-negative: Shift+Tab from link 0 wraps to n - 1.
      selected_ = ((selected_ + (e.key == key::Tab ? 1 : -1)) % n + n) % n;
      make_visible(shown_.links[selected_]);
      e.clear();
    } else if (e.key == key::Enter && selected_ >= 0 && selected_ < n) {
      switch_to(shown_.links[selected_].target);
      e.clear();
    } else if ((e.key == key::Alt(key::F1) || e.key == key::Backspace) && !back_.empty()) {
      int prev = back_.back();
      back_.pop_back();
      show(prev);
      e.clear();
    }
  } else if (e.type == EventType::MouseDown && (e.buttons & kLeftButton)) {
    // Any left click is consumed, even one that hits no link.
    Point p = to_local(e.mouse) + delta_;
    for (int k = 0; k < n; ++k) {
      const HelpLink& l = shown_.links[k];
      if (p.y == l.line && p.x >= l.column && p.x < l.column + l.length) {
        selected_ = k;
        switch_to(l.target);
        break;
      }
    }
    e.clear();
  }
}

// ---------------------------------------------------------------- HelpWindow

HelpWindow::HelpWindow(const HelpFile& file, int context)
    : Window({0, 0, 50, 18}, "Help"),
      hbar_({18, 17, 48, 18}),
      vbar_({49, 1, 50, 17}),
      viewer_({1, 1, 49, 17}, &hbar_, &vbar_, file, context) {
  // The window is centred and can neither grow nor zoom.
  scheme_ = Scheme::Cyan;
  options.center_x = options.center_y = true;
  flags.grow = false;
  flags.zoom = false;
  insert(hbar_);
  insert(vbar_);
  insert(viewer_);
  viewer_.set_limit(viewer_.limit().x, viewer_.limit().y);
}

void HelpWindow::handle_event(Event& e) {
  Window::handle_event(e);
  // Esc ends a modal window with Cancel and closes a non-modal one.
  if (e.is_key(key::Esc)) {
    e.clear();
    if (modal()) end_modal(cmd::Cancel);
    else close();
  }
}

}  // namespace tui
