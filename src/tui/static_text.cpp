/*
 * StaticText converts its UTF-8 text to code points, splits it into lines with the static Wrap,
 * and draws them, centring the lines Wrap flags. Label draws its tilde text and focuses the linked
 * view on a left press or its hot key. With pre_process and post_process set, it sees keys both
 * before and after the focused view, and the owner's phase decides whether the bare letter counts.
 */
#include "tui/static_text.h"

#include "tui/text.h"

namespace tui {

StaticText::StaticText(const Rect& bounds, std::string t) : View(bounds), text(std::move(t)) {}

std::vector<std::u32string> StaticText::Wrap(std::u32string_view s, int width, std::vector<bool>* centred) {
  std::vector<std::u32string> out;
  // A width of zero or less gives no lines at all.
  if (width <= 0) return out;
  std::size_t start = 0;
  // The <= lets empty text, or text ending in '\n', still produce one final empty line.
  while (start <= s.size()) {
    std::size_t nl = s.find(U'\n', start);
    std::u32string_view para = s.substr(start, nl == std::u32string_view::npos ? std::u32string_view::npos : nl - start);
    bool centre = !para.empty() && para[0] == U'\x03';
    if (centre) para.remove_prefix(1);
    // Word wrap.
    do {
      std::size_t take = para.size();
      if (static_cast<int>(take) > width) {
        take = width;
        // Up to width + 1 characters are searched, so a space just past the edge lets a full-width
        // word fit. Example: width 5 and "hello world" find the space at 5, giving "hello". sp > 0
        // rules out a zero-length take, which would loop forever.
        std::size_t sp = para.substr(0, width + 1).rfind(U' ');
        if (sp != std::u32string_view::npos && sp > 0) {
          take = sp;
        } else if (std::size_t slash = para.substr(0, width).rfind(U'/');
                   slash != std::u32string_view::npos && slash > 0) {
          // Example: width 6 and "/usr/local/bin" find the '/' at 4, so "/usr/" is taken with the
          // slash kept. Without a space or slash, the line breaks hard at the width.
          take = slash + 1;  // a long path breaks after one of its slashes
        }
      }
      out.emplace_back(para.substr(0, take));
      if (centred) centred->push_back(centre);
      para.remove_prefix(take);
      while (!para.empty() && para[0] == U' ') para.remove_prefix(1);
    } while (!para.empty());
    if (nl == std::u32string_view::npos) break;
    start = nl + 1;
  }
  return out;
}

void StaticText::draw(Canvas& c) {
  Attr a = colors().static_text;
  c.fill(extent(), U' ', a);
  std::vector<bool> centred;
  std::u32string t = FromUtf8(text);
  auto lines = Wrap(t, size().x, &centred);
  // Lines beyond the view's height are not drawn; centred[y] runs parallel to lines.
  for (int y = 0; y < static_cast<int>(lines.size()) && y < size().y; ++y) {
    // Example: width 20 and a line of 8 give x = 6.
    int x = centred[y] ? (size().x - static_cast<int>(lines[y].size())) / 2 : 0;
    c.text(x, y, lines[y], a);
  }
}

Label::Label(const Rect& bounds, std::string t, View* link) : View(bounds), text(std::move(t)), link_(link) {
  options.pre_process = true;
  options.post_process = true;
}

void Label::draw(Canvas& c) {
  const WindowColors& col = colors();
  bool lit = link_ && link_->focused();
  Attr a = lit ? col.label_selected : col.label_normal;
  c.fill(extent(), U' ', a);
  // The text starts at column 1 and keeps one blank cell on the left.
  c.hot_text(1, 0, text, a, col.label_shortcut);
}

void Label::handle_event(Event& e) {
  // A Label without a link, or with a disabled link, ignores every event.
  if (!link_ || link_->disabled()) return;
  if (e.type == EventType::MouseDown && (e.buttons & kLeftButton)) {
    link_->focus();
    e.clear();
    return;
  }
  if (e.type != EventType::KeyDown) return;
  char32_t hot = ParseHotText(text).hot_key;
  if (!hot) return;
  // The Alt bit is stripped and the rest is lower-cased before it is compared with the hot key.
  bool alt = key::IsAlt(e.key) && ToLowerAscii(e.key & ~key::kAltBit) == hot;
  // The bare letter counts only in the post-process phase, that is, after the focused view has
  // left the key uncleared. In the pre-process phase only the Alt form matches.
  bool plain = owner() && owner()->phase() == Group::Phase::PostProcess && ToLowerAscii(key::CharOf(e.key)) == hot;
  if (alt || plain) {
    link_->focus();
    e.clear();
  }
}

}  // namespace tui
