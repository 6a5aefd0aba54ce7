// Points and rectangles in character cells.
//
// A Rect is given by its upper-left corner (x1, y1) and its lower-right corner
// (x2, y2), the lower-right one EXCLUSIVE, exactly as the shell's layouts write
// element positions: "(2, 3) to (28, 4)" is Rect{2, 3, 28, 4}, one row of 26
// cells. Coordinates of a view's bounds are relative to its owner.
#pragma once

#include <algorithm>

namespace tui {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(Point, Point) = default;
  friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
  friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
};

struct Rect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  constexpr Rect() = default;
  constexpr Rect(int ax, int ay, int bx, int by) : x1(ax), y1(ay), x2(bx), y2(by) {}

  int width() const { return x2 - x1; }
  int height() const { return y2 - y1; }
  Point origin() const { return {x1, y1}; }
  bool empty() const { return x2 <= x1 || y2 <= y1; }
  bool contains(Point p) const { return p.x >= x1 && p.x < x2 && p.y >= y1 && p.y < y2; }
  Rect moved(int dx, int dy) const { return {x1 + dx, y1 + dy, x2 + dx, y2 + dy}; }
  // Shrinks (positive) or grows (negative) every side.
  Rect inset(int dx, int dy) const { return {x1 + dx, y1 + dy, x2 - dx, y2 - dy}; }
  Rect intersect(const Rect& o) const {
    return {std::max(x1, o.x1), std::max(y1, o.y1), std::min(x2, o.x2), std::min(y2, o.y2)};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace tui
