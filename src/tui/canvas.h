// Canvas: what a view draws on — a window onto the screen's CellBuffer with
// its own origin (the view's top-left corner) and clipping rectangle. Drawing
// outside the clip is silently dropped, so views never check their bounds.
#pragma once

#include <string_view>

#include "tui/cell_buffer.h"

namespace tui {

class Canvas {
 public:
  // origin and clip are in buffer coordinates.
  Canvas(CellBuffer& buffer, Point origin, Rect clip);

  // A canvas for a child area given in this canvas's coordinates.
  Canvas sub(const Rect& local) const;
  Point origin() const { return origin_; }
  Rect clip() const { return clip_; }

  void put(int x, int y, char32_t ch, Attr attr);
  // Writes UTF-8 text from (x, y); returns the number of cells written.
  int text(int x, int y, std::string_view utf8, Attr attr);
  int text(int x, int y, std::u32string_view s, Attr attr);
  // Writes a "~O~K" text: hot characters in the hot colour.
  int hot_text(int x, int y, std::string_view tilde_text, Attr normal, Attr hot);
  // Fills a local rectangle.
  void fill(const Rect& local, char32_t ch, Attr attr);
  // Recolours a local rectangle, keeping the characters.
  void recolor(const Rect& local, Attr attr);
  // Box drawing: single or double lines around a local rectangle.
  void frame(const Rect& local, Attr attr, bool double_line);

 private:
  CellBuffer* buffer_;
  Point origin_;
  Rect clip_;
};

}  // namespace tui
