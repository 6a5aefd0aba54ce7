/*
 * Maps a view's local coordinates onto a shared CellBuffer: every drawing call adds origin_ and
 * writes only cells inside clip_, so all primitives go through put() or the same clip test. sub()
 * nests canvases by moving a child rectangle into buffer coordinates and intersecting it with the
 * parent's clip, so a child can never draw outside its parent.
 */
#include "tui/canvas.h"

#include "tui/text.h"

namespace tui {

Canvas::Canvas(CellBuffer& buffer, Point origin, Rect clip)
    : buffer_(&buffer), origin_(origin), clip_(clip.intersect(buffer.extent())) {}

Canvas Canvas::sub(const Rect& local) const {
  Rect global = local.moved(origin_.x, origin_.y);
  // The child's origin is its unclipped top-left corner, so local coordinates stay correct even
  // when part of the child is cut off.
  return Canvas(*buffer_, global.origin(), global.intersect(clip_));
}

void Canvas::put(int x, int y, char32_t ch, Attr attr) {
  Point p{origin_.x + x, origin_.y + y};
  if (clip_.contains(p)) buffer_->set(p.x, p.y, {ch, attr});
}

int Canvas::text(int x, int y, std::u32string_view s, Attr attr) {
  // Returns the length of the text, not the number of cells that survived clipping.
  for (std::size_t i = 0; i < s.size(); ++i) put(x + static_cast<int>(i), y, s[i], attr);
  return static_cast<int>(s.size());
}

int Canvas::text(int x, int y, std::string_view utf8, Attr attr) { return text(x, y, FromUtf8(utf8), attr); }

int Canvas::hot_text(int x, int y, std::string_view tilde_text, Attr normal, Attr hot) {
  HotText h = ParseHotText(tilde_text);
  for (std::size_t i = 0; i < h.text.size(); ++i)
    put(x + static_cast<int>(i), y, h.text[i], h.hot_mask[i] == U'1' ? hot : normal);
  return static_cast<int>(h.text.size());
}

void Canvas::fill(const Rect& local, char32_t ch, Attr attr) {
  for (int y = local.y1; y < local.y2; ++y)
    for (int x = local.x1; x < local.x2; ++x) put(x, y, ch, attr);
}

void Canvas::recolor(const Rect& local, Attr attr) {
  for (int y = local.y1; y < local.y2; ++y)
    for (int x = local.x1; x < local.x2; ++x) {
      Point p{origin_.x + x, origin_.y + y};
      if (!clip_.contains(p)) continue;
      Cell c = buffer_->at(p.x, p.y);
      c.attr = attr;
      buffer_->set(p.x, p.y, c);
    }
}

void Canvas::frame(const Rect& r, Attr attr, bool dbl) {
  // Rectangles are half-open, so x2 - 1 and y2 - 1 are the last column and row; anything under 2 x
  // 2 draws nothing.
  if (r.width() < 2 || r.height() < 2) return;
  char32_t h = dbl ? U'═' : U'─', v = dbl ? U'║' : U'│';
  for (int x = r.x1 + 1; x < r.x2 - 1; ++x) {
    put(x, r.y1, h, attr);
    put(x, r.y2 - 1, h, attr);
  }
  for (int y = r.y1 + 1; y < r.y2 - 1; ++y) {
    put(r.x1, y, v, attr);
    put(r.x2 - 1, y, v, attr);
  }
  put(r.x1, r.y1, dbl ? U'╔' : U'┌', attr);
  put(r.x2 - 1, r.y1, dbl ? U'╗' : U'┐', attr);
  put(r.x1, r.y2 - 1, dbl ? U'╚' : U'└', attr);
  put(r.x2 - 1, r.y2 - 1, dbl ? U'╝' : U'┘', attr);
}

}  // namespace tui
